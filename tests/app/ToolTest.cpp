// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <bzlib.h>
#include <cctype>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "storage/SixBitArmour.h"
#include "tests/support/MolfileBuilder.h"

// Internal to the library, compiled into this program.
using kelvane::encodeSixBit;

namespace {

// Runs the built tool from end to end and compares its exit status, standard output and standard
// error, often byte for byte. The info tests cover plain and JSON reports, damaged records,
// warnings, record order under several jobs and name encoding; the rest cover usage errors, help,
// and the round trip of compress and decompress with its size limits. The statuses follow one
// scheme: 0 for success, also with warnings, 1 when an input's content fails, 2 for wrong usage or
// a file that cannot be opened. Small helpers split output into lines and build expected text.
const char kEthanol[] = "examples/ethanol.mol";
const char kCaffeine[] = "examples/caffeine.mol";

const char kEthanolPlain[] =
    "examples/ethanol.mol, record 1: ethanol\n"
    "  atoms     3\n"
    "  bonds     2\n"
    "  formula   C2H6O\n"
    "  hill      C2H6O\n"
    "  charge    0\n"
    "  weight    46.068\n"
    "  rings     0\n"
    "\n";

std::string ethanolJson(const std::string& file, int record)
{
    // Ends with a newline, as the object does in the output. A line taken from lines() has lost
    // its own, so callers add one before comparing.
    return "{\"file\":\"" + file + "\",\"record\":" + std::to_string(record) +
           ",\"name\":\"ethanol\",\"num_atoms\":3,\"num_bonds\":2,\"formula\":\"C2H6O\","
           "\"hill_formula\":\"C2H6O\",\"mol_weight\":46.068,\"num_rings\":0,\"rings_complete\":true,\"charge\":0}\n";
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    size_t from = 0;
    // Text after the last line end is dropped: "a\nb" gives just "a", and an empty text gives no
    // lines.
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        result.push_back(text.substr(from, end - from));
    }
    return result;
}

// Every line of out that starts with prefix.
std::vector<std::string> linesStartingWith(const std::string& out, const std::string& prefix)
{
    std::vector<std::string> result;
    for (const std::string& line : lines(out)) {
        // A line shorter than prefix is compared over its own length and comes out unequal, so it
        // needs no length check.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            result.push_back(line);
        }
    }
    return result;
}

// Gives each test its own temporary directory, and on request an SD file whose second record
// cannot be read. The third record there ends in a data item whose value looks like a charge line
// for atom 1.
class ToolTest : public ::testing::Test {
protected:
    // ethanol, the V3000 record, caffeine.
    std::string writeSdWithDamagedMiddle()
    {
        return dir.Write("three.sdf", readFile(kEthanol) + "$$$$\n" + kV3000Record + "$$$$\n" +
                                          readFile(kCaffeine) + "> <ID>\nM  CHG  1   1   1\n\n$$$$\n");
    }

    TempDir dir;
};

}  // namespace

TEST_F(ToolTest, InfoOnAMolfilePlainAndJson)
{
    ToolResult plain = runTool({"info", kEthanol});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, kEthanolPlain);
    EXPECT_EQ(plain.err, "");

    ToolResult json = runTool({"info", "--json", kEthanol});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, ethanolJson(kEthanol, 1));
}

TEST_F(ToolTest, PlainInfoShowsTheHillFormulaAndTheChargeBesideTheFormula)
{
    // Methylammonium and acetate: a charge of each sign.
    const std::string ions = dir.Write("ions.sdf",
        "methylammonium\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0\n"
        "    1.5000    0.0000    0.0000 N   0  0  0  0  0  0\n"
        "  1  2  1  0\nM  CHG  1   2   1\nM  END\n$$$$\n"
        "acetate\n\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0\n"
        "    1.5000    0.0000    0.0000 C   0  0  0  0  0  0\n"
        "    2.2500    1.3000    0.0000 O   0  0  0  0  0  0\n"
        "    2.2500   -1.3000    0.0000 O   0  0  0  0  0  0\n"
        "  1  2  1  0\n  2  3  2  0\n  2  4  1  0\nM  CHG  1   4  -1\nM  END\n$$$$\n");
    ToolResult salt = runTool({"info", "examples/sodium-triphosphate.mol"});
    EXPECT_EQ(salt.status, 0) << salt.err;
    // Without carbon, Hill order is alphabetical, so oxygen comes before phosphorus. The formula
    // line has them the other way round, so this salt tells the two lines apart. A neutral charge
    // is printed without a sign.
    EXPECT_EQ(linesStartingWith(salt.out, "  formula"), std::vector<std::string>{"  formula   Na5P3O10"});
    EXPECT_EQ(linesStartingWith(salt.out, "  hill"), std::vector<std::string>{"  hill      Na5O10P3"});
    EXPECT_EQ(linesStartingWith(salt.out, "  charge"), std::vector<std::string>{"  charge    0"});

    ToolResult charged = runTool({"info", ions});
    EXPECT_EQ(charged.status, 0) << charged.err;
    // The two lines come in record order, and a positive charge carries its plus sign.
    EXPECT_EQ(linesStartingWith(charged.out, "  charge"),
              (std::vector<std::string>{"  charge    +1", "  charge    -1"}));
}

TEST_F(ToolTest, InfoReadsStandardInput)
{
    ToolResult result = runTool({"info", "--json", "-"}, readFile(kEthanol));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ethanolJson("stdin", 1));
}

TEST_F(ToolTest, RingsAndBondsByUserNumber)
{
    ToolResult result = runTool({"info", "--rings", "--bonds", kCaffeine});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(linesStartingWith(result.out, "  formula"), std::vector<std::string>{"  formula   C8H10N4O2"});
    EXPECT_EQ(linesStartingWith(result.out, "  rings"), std::vector<std::string>{"  rings     3"});
    // The space after ring matters: without it the summary line "  rings     3" would match too
    // and the count would be 4.
    EXPECT_EQ(linesStartingWith(result.out, "  ring ").size(), 3u);
    const std::vector<std::string> bonds = linesStartingWith(result.out, "  bond ");
    // ASSERT, because the lines below index into the list. Bond numbers in the report start at 1,
    // so bonds[2] is bond 3.
    ASSERT_EQ(bonds.size(), 15u);
    EXPECT_EQ(bonds[0], "  bond 1    1 C - 2 N, order 1");
    EXPECT_EQ(bonds[2], "  bond 3    3 C - 4 N, order 2");

    ToolResult json = runTool({"info", "--json", "--rings", "--bonds", kCaffeine});
    EXPECT_NE(json.out.find("\"num_rings\":3,\"rings_complete\":true,\"charge\":0,\"rings\":[["), std::string::npos);
    EXPECT_NE(json.out.find("\"bonds\":[{\"atom1\":1,\"symbol1\":\"C\",\"atom2\":2,\"symbol2\":\"N\",\"order\":1},"),
              std::string::npos);
}

TEST_F(ToolTest, DamagedRecordInTheMiddleIsReportedAndTheOthersStillAre)
{
    const std::string sd = writeSdWithDamagedMiddle();
    ToolResult plain = runTool({"info", sd});
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, sd + ": record 2: Format error in the .mol file, V3000 version is not supported.\n");
    // Caffeine stays record 3 although record 2 has no block in the plain output: the numbers
    // count records in the file, not records reported.
    EXPECT_EQ(linesStartingWith(plain.out, sd + ", record "),
              (std::vector<std::string>{sd + ", record 1: ethanol", sd + ", record 3: caffeine"}));

    ToolResult json = runTool({"info", "--json", sd});
    EXPECT_EQ(json.status, 1);
    const std::vector<std::string> objects = lines(json.out);
    // In JSON the damaged record does get an object, with its errors, so there are three where the
    // plain report has two.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0] + "\n", ethanolJson(sd, 1));
    EXPECT_EQ(objects[1], "{\"file\":\"" + sd +
                              "\",\"record\":2,\"name\":\"broken\",\"errors\":[\"Format error in the .mol file, "
                              "V3000 version is not supported.\"]}");
    // The data item after "M  END" is not read as a property line, so the
    // caffeine keeps its neutral formula.
    EXPECT_NE(objects[2].find("\"formula\":\"C8H10N4O2\""), std::string::npos);
}

TEST_F(ToolTest, TruncatedRecordFailsWithItsMessage)
{
    const std::string ethanol = readFile(kEthanol);
    // Cuts before the first bond line. The counts line still promises two bonds, and the separator
    // added below ends the record before they come. Only record 1 may fail; the whole ethanol
    // after the separator must be reported as usual.
    const std::string cut = ethanol.substr(0, ethanol.find("  1  2  1"));
    const std::string sd = dir.Write("cut.sdf", cut + "$$$$\n" + ethanol);
    ToolResult result = runTool({"info", "--json", sd});
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(linesStartingWith(result.err, sd + ": record 1: ").empty()) << result.err;
    EXPECT_EQ(linesStartingWith(result.err, sd + ": record 2: ").size(), 0u) << result.err;
    EXPECT_NE(lines(result.out)[0].find("\"record\":1,\"name\":\"ethanol\",\"errors\":[\""), std::string::npos)
        << result.out;
    EXPECT_EQ(lines(result.out).back() + "\n", ethanolJson(sd, 2));
}

namespace {

// What info writes to standard error for warnings on the first record of path.
std::string firstRecordWarnings(const std::string& path, const std::vector<std::string>& warnings)
{
    // Gives one line for each warning, in the order listed, and nothing for an empty list, so the
    // whole of standard error can be compared with it.
    std::string text;
    for (const std::string& warning : warnings) {
        text += path + ": record 1: warning: " + warning + "\n";
    }
    return text;
}

}  // namespace

TEST_F(ToolTest, OddBondLinesAreReportedWithAWarning)
{
    struct Case {
        std::vector<std::string> added;  // bond lines after ethanol's two
        std::vector<std::string> warnings;
        const char* formula;
    };
    // Ethanol has bonds 1 and 2, so added lines start at bond 3. Two faults of the same kind share
    // one warning, while different kinds get one each. In the third case atom 3, the oxygen, gains
    // a bond whose other end does not exist: it loses its one hydrogen, and C2H6O becomes C2H5O.
    // Bonds from an atom to itself leave the formula alone.
    const Case cases[] = {
        {{"  1  1  1  0"}, {"bond 3 joins atom 1 to itself; it bonds nothing"}, "C2H6O"},
        {{"  1  1  1  0", "  2  2  1  0"},
         {"2 bonds join an atom to itself (the first: bond 3 joins atom 1 to itself); they bond nothing"},
         "C2H6O"},
        // The end that names an atom still counts the bond in its hydrogens.
        {{"  3 99  1  0"}, {"bond 3 names atom 99, which the record does not have"}, "C2H5O"},
        {{"  0  0  1  0", "  1  1  1  0"},
         {"bond 3 names atom 0, which the record does not have", "bond 4 joins atom 1 to itself; it bonds nothing"},
         "C2H6O"},
    };
    const std::string ethanol = readFile(kEthanol);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.front());
        std::string text = ethanol;
        // The counts line must include the added bonds. Nine characters are replaced by nine,
        // which keeps the three-wide columns: two added lines turn "  3  2  0" into "  3  4  0".
        // This holds while the total is a single digit.
        text.replace(text.find("  3  2  0"), 9, "  3  " + std::to_string(2 + c.added.size()) + "  0");
        for (const std::string& line : c.added) {
            // Inserting before "M  END" puts each new line after the one added before it, so bond
            // numbers follow the order of added.
            text.insert(text.find("M  END"), line + "\n");
        }
        const std::string path = dir.Write("odd.mol", text);
        ToolResult result = runTool({"info", "--bonds", path});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, firstRecordWarnings(path, c.warnings));
        EXPECT_EQ(linesStartingWith(result.out, "  formula"),
                  std::vector<std::string>{std::string("  formula   ") + c.formula});
        // A bond from an atom to itself, or to an atom that does not exist, must not be counted as
        // a ring.
        EXPECT_EQ(linesStartingWith(result.out, "  rings"), std::vector<std::string>{"  rings     0"});
    }
}

TEST_F(ToolTest, QueryBondsAndAromaticSystemsWithoutAFormAreReportedWithAWarning)
{
    using kelvane::test::graphMolfile;
    struct Case {
        const char* name;
        CString molfile;
        std::vector<std::string> warnings;
        const char* formula;
    };
    // Query bonds count as single. In the second case the three atoms form a triangle, each with
    // two single bonds, so both carbons have two hydrogens and the oxygen none: C2H4O. The last
    // case is a ring of five aromatic carbons, an odd number that double bonds cannot pair off;
    // each carbon still gets one hydrogen, C5H5.
    const Case cases[] = {
        {"any bond", graphMolfile({"C", "C"}, {{1, 2, 8}}),
         {"bond 1 is a query bond (type 8); hydrogens assume a single bond"}, "C2H6"},
        {"two query bonds", graphMolfile({"C", "C", "O"}, {{1, 2, 1}, {2, 3, 5}, {1, 3, 6}}),
         {"2 bonds are query bonds (the first: bond 2 is a query bond (type 5)); hydrogens assume single bonds"},
         "C2H4O"},
        {"five aromatic carbons",
         graphMolfile({"C", "C", "C", "C", "C"}, {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 1, 4}}),
         {"aromatic system at atom 5 has no alternating form; its hydrogens follow the plain rule"}, "C5H5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("query.mol", c.molfile.str());
        ToolResult result = runTool({"info", path});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, firstRecordWarnings(path, c.warnings));
        EXPECT_EQ(linesStartingWith(result.out, "  formula"),
                  std::vector<std::string>{std::string("  formula   ") + c.formula});
    }
}

TEST_F(ToolTest, ManyJobsKeepInputOrder)
{
    std::string sd;
    const std::string ethanol = readFile(kEthanol);
    const std::string caffeine = readFile(kCaffeine);
    for (int i = 0; i < 300; ++i) {
        // Every third record is caffeine, 100 of the 300, so records of unlike size are mixed. The
        // run with one job then serves as the reference that seven jobs must match byte for byte.
        sd += (i % 3 == 0 ? caffeine : ethanol) + "$$$$\n";
    }
    const std::string path = dir.Write("many.sdf", sd);
    ToolResult single = runTool({"info", "--json", "--jobs", "1", path});
    ToolResult many = runTool({"info", "--json", "--jobs", "7", path});
    EXPECT_EQ(single.status, 0);
    EXPECT_EQ(lines(single.out).size(), 300u);
    EXPECT_EQ(many.out, single.out);
    EXPECT_EQ(many.err, "");
}

TEST_F(ToolTest, JsonNamesAreValidUtf8)
{
    const std::string ethanol = readFile(kEthanol);
    // The single byte E9 is an e with an acute accent in Latin-1 but not valid UTF-8 here; the
    // report must hold it as the two bytes C3 A9.
    const std::string path = dir.Write("latin1.mol", "caf\xe9" + ethanol.substr(ethanol.find('\n')));
    ToolResult result = runTool({"info", "--json", path});
    EXPECT_NE(result.out.find("\"name\":\"caf\xc3\xa9\""), std::string::npos) << result.out;
}

TEST_F(ToolTest, UsageErrorsExitWithTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each message is compared only as the start of standard error. The two "cannot open" messages
    // stop after the colon, so the reason that follows is left open. The directory examples counts
    // as a file that cannot be opened, and a call without arguments must put the usage text on
    // standard error.
    const Case cases[] = {
        {{"info", "--bogus", kEthanol}, "kelvane info: unknown option '--bogus'"},
        {{"info"}, "kelvane info: no FILE given"},
        {{"info", "--jobs", "0", kEthanol}, "kelvane info: --jobs needs a number"},
        {{"frobnicate"}, "kelvane: unknown command 'frobnicate'"},
        {{}, "Usage: kelvane"},
        {{"info", "no-such-file.mol"}, "kelvane info: cannot open no-such-file.mol: "},
        {{"info", "examples"}, "kelvane info: cannot open examples: "},
        {{"compress", "--x", kEthanol}, "kelvane compress: unknown option '--x'"},
        {{"decompress", kEthanol, kEthanol}, "kelvane decompress: expects exactly one FILE"},
    };
    for (const Case& c : cases) {
        ToolResult result = runTool(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.err.compare(0, c.message.size(), c.message), 0) << result.err;
    }
}

TEST_F(ToolTest, UnopenableFileDoesNotStopTheOthers)
{
    ToolResult result = runTool({"info", "--json", "missing.mol", kEthanol});
    // The status keeps the failure of the first file even though the second is reported in full.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, ethanolJson(kEthanol, 1));
}

TEST_F(ToolTest, HelpForTheToolAndEachCommand)
{
    const std::vector<std::vector<std::string>> calls = {
        {"--help"}, {"info", "--help"}, {"draw", "--help"}, {"compress", "--help"}, {"decompress", "-h"}};
    for (const std::vector<std::string>& call : calls) {
        ToolResult result = runTool(call);
        EXPECT_EQ(result.status, 0) << call[0];
        // A search with rfind from position 0 can match only at the very start, so this tests a
        // prefix.
        EXPECT_EQ(result.out.rfind("Usage: kelvane", 0), 0u) << result.out;
    }
    for (const char* command : {"info", "draw", "compress", "decompress"}) {
        EXPECT_EQ(runTool({"help", command}).out, runTool({command, "--help"}).out) << command;
    }
    ToolResult unknown = runTool({"help", "frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("kelvane: unknown command 'frobnicate'", 0), 0u);
    ToolResult version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("kelvane ") + KELVANE_VERSION + "\n");
}

TEST_F(ToolTest, CompressThenDecompressGivesTheSameBytes)
{
    const std::string original = readFile(kCaffeine);
    std::string crlf;
    for (char ch : original) {
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    // The length 19 is given because the literal would otherwise end at its zero byte: 17
    // characters, the zero and one more byte. This text shows that the round trip works on plain
    // bytes and needs no molfile.
    for (const std::string& text : {original, crlf, std::string("no molfile at all\0\xff", 19)}) {
        const std::string path = dir.Write("in.mol", text);
        ToolResult compressed = runTool({"compress", path});
        ASSERT_EQ(compressed.status, 0) << compressed.err;
        EXPECT_EQ(compressed.out.rfind("@UYX<C51FBICF", 0), 0u);
        // The stored alphabet is the 64 characters from '0' to 'o'. The first character outside it
        // must be the last of the output, so nothing breaks the string before its end.
        EXPECT_EQ(compressed.out.find_first_not_of("0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmno"),
                  compressed.out.size() - 1);

        const std::string stored = dir.Write("stored.txt", compressed.out);
        ToolResult plain = runTool({"decompress", stored});
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.out, text);
        ToolResult piped = runTool({"decompress", "-"}, compressed.out);
        EXPECT_EQ(piped.out, text);
    }
}

TEST_F(ToolTest, DecompressOfWhatIsNotAGoodStringFails)
{
    const std::string stored = runTool({"compress", kCaffeine}).out;
    std::string lowerCased = stored;
    for (char& ch : lowerCased) {
        // tolower needs a value in the range of unsigned char; a negative char would be undefined
        // behaviour.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    struct Case {
        const char* what;
        std::string input;
        std::string err;
    };
    // The first four inputs lack the start that marks a stored string and are refused without an
    // error code. The last two keep it and fail further in: -7 and -4 are the values of bzlib's
    // BZ_UNEXPECTED_EOF and BZ_DATA_ERROR. The inside damage swaps four characters for four, so
    // the length stays right and only the content is wrong.
    const Case cases[] = {
        {"plain molfile text", readFile(kCaffeine), "stdin: not a compressed molfile string\n"},
        {"its first characters damaged", "#" + stored.substr(1), "stdin: not a compressed molfile string\n"},
        {"lower-cased", lowerCased, "stdin: not a compressed molfile string\n"},
        {"nothing at all", "", "stdin: not a compressed molfile string\n"},
        {"cut short", stored.substr(0, 40),
         "stdin: the compressed string is cut short\nstdin: Error decompressing:  -7\n"},
        {"damaged inside", stored.substr(0, 60) + "0000" + stored.substr(64),
         "stdin: the compressed string is damaged\nstdin: Error decompressing:  -4\n"},
    };
    for (const Case& c : cases) {
        ToolResult result = runTool({"decompress", "-"}, c.input);
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        EXPECT_EQ(result.err, c.err) << c.what;
    }
}

namespace {

// A stored string made here, because compress refuses texts that would
// not read back.
std::string storedFormOf(const std::string& text)
{
    // The spare 1024 bytes leave room for what bzip2 adds to a short or repetitive text; with too
    // small a buffer the call below returns an error.
    std::vector<char> stream(text.size() + 1024);
    unsigned int length = static_cast<unsigned int>(stream.size());
    // bzlib takes the source as a plain char pointer but only reads it, hence the const_cast. The
    // 1 picks the smallest block size, and the two zeros mean no messages and the default work
    // factor.
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(stream.data(), &length, const_cast<char*>(text.data()),
                                       static_cast<unsigned int>(text.size()), 1, 0, 0),
              BZ_OK);
    // Pads with one to three zeros to a multiple of three: a length of 100 gives 102, and 99 gives
    // 102 too. Each three bytes then become four characters, so 102 bytes make 136.
    stream.resize(length + 3 - length % 3, '\0');
    std::string armoured(stream.size() / 3 * 4, '\0');
    encodeSixBit(reinterpret_cast<const unsigned char*>(stream.data()), armoured.data(),
                 static_cast<int>(stream.size()));
    return armoured;
}

}  // namespace

TEST_F(ToolTest, DecompressOfMoreThanItTakesSaysSo)
{
    // One byte over the limit: 4 << 20 is 4194304, so the text has 4194305 characters. A single
    // repeated letter keeps the stored string small.
    const std::string stored = storedFormOf(std::string((size_t(4) << 20) + 1, 'C'));
    // The string made here must start like those of compress; otherwise the failure below could be
    // about its form and not its size.
    ASSERT_EQ(stored.rfind("@UYX<C51FBICF", 0), 0u);
    ToolResult result = runTool({"decompress", "-"}, stored);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "stdin: the text it holds is larger than 4 MiB\nstdin: Error decompressing:  -8\n");
}

TEST_F(ToolTest, CompressRefusesWhatHasNoStoredForm)
{
    ToolResult empty = runTool({"compress", "-"}, "");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "stdin: no text to compress\n");
    EXPECT_NE(runTool({"compress", "--help"}).out.find("up to 4 MiB (4194304 bytes)"), std::string::npos);
    // As long as the text in the decompress test above, now refused on the way in: one byte more
    // than the limit the help states. The -8 is the value of bzlib's BZ_OUTBUFF_FULL.
    ToolResult large = runTool({"compress", "-"}, std::string((size_t(4) << 20) + 1, 'C'));
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(large.err,
              "stdin: the text is larger than 4 MiB or too random to compress\nstdin: Error compressing:  -8\n");
}

TEST_F(ToolTest, DecompressWarnsAboutTextAfterTheString)
{
    const std::string stored = runTool({"compress", kCaffeine}).out;
    // stored still has the character that ended the output of compress, so the added words come
    // after the string is over. They are ignored with a warning, and the status stays 0.
    ToolResult result = runTool({"decompress", "-"}, stored + "more text\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, readFile(kCaffeine));
    EXPECT_EQ(result.err, "stdin: warning: text after the compressed string ignored\n");
    // Line breaks alone after the string do not count as text and bring no warning.
    ToolResult lineBreaks = runTool({"decompress", "-"}, stored + "\r\n\n");
    EXPECT_EQ(lineBreaks.err, "");
}
