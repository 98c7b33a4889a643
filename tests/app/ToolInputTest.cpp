// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ToolRun.h"

namespace {

// Runs the built tool's info command on the same records in different wrappings (gzip, a FIFO,
// standard input, CR line ends, a byte-order mark) and expects the report of the plain file each
// time. Further tests cover damaged gzip data, input without records, the cutting of names, and
// how a .mol and a .sdf name change the reading of the same text. The fixture builds the records
// anew for each test in a temporary directory, and comparisons allow for the file name, which may
// differ. The example paths are relative, so the working directory must hold examples.
const char kEthanol[] = "examples/ethanol.mol";
const char kCaffeine[] = "examples/caffeine.mol";

// What info reports about path, with the file name taken out so reports of
// the same records under other names compare equal.
std::string reportWithoutName(const std::vector<std::string>& arguments, const std::string& path)
{
    ToolResult result = runTool(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string out = result.out;
    const std::string name = "\"file\":\"" + path + "\"";
    // Each search starts over from the front and still ends, because the blanked field no longer
    // matches. That needs a path that is not empty; with an empty one the field would be replaced
    // by itself without end.
    for (size_t at; (at = out.find(name)) != std::string::npos;) {
        out.replace(at, name.size(), "\"file\":\"\"");
    }
    return out;
}

// Bytes to write under a file name, and what they stand for.
struct NamedInput {
    const char* what;
    std::string name;
    std::string bytes;
};

class ToolInputTest : public ::testing::Test {
protected:
    ToolInputTest()
    {
        for (int i = 0; i < 300; ++i) {
            // Even turns add ethanol and odd ones caffeine, 150 of each. Neighbours differ, so
            // records reported out of order would show, and the text starts with ethanol, which
            // the CR test below relies on.
            records += readFile(i % 2 ? kCaffeine : kEthanol) + "$$$$\n";
        }
        plainPath = dir.Write("records.sdf", records);
    }

    TempDir dir;
    std::string records;
    std::string plainPath;
};

}  // namespace

TEST_F(ToolInputTest, GzipIsReadLikeThePlainFile)
{
    const std::string expected = reportWithoutName({"info", "--json", plainPath}, plainPath);
    // The three calls can share one scratch file: each has read its bytes back before it returns,
    // and the next writes the file from the start. The halves are cut by byte count, so a record
    // may begin in one gzip member and end in the other.
    const std::string gz = gzipped(records, dir.Path("scratch.gz"));
    const std::string half = gzipped(records.substr(0, records.size() / 2), dir.Path("scratch.gz"));
    const std::string rest = gzipped(records.substr(records.size() / 2), dir.Path("scratch.gz"));
    const NamedInput cases[] = {
        {"by its name", "records.sdf.gz", gz},
        {"by its magic bytes alone", "records.dat", gz},
        {"two members one after the other", "two.sdf.gz", half + rest},
    };
    for (const NamedInput& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        for (const char* jobs : {"-j1", "-j4"}) {
            EXPECT_EQ(reportWithoutName({"info", "--json", jobs, path}, path), expected) << c.what << " " << jobs;
        }
    }
    ToolResult piped = runTool({"info", "--json", "-"}, gz);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Standard input is reported as stdin where expected has a blank name: five more bytes for
    // each of 300 records, so the piped report is 1500 bytes longer.
    EXPECT_EQ(piped.out.size(), expected.size() + 300 * std::string("stdin").size());
}

TEST_F(ToolInputTest, DamagedOrCutGzipIsAReadError)
{
    const std::string gz = gzipped(records, dir.Path("scratch.gz"));
    std::string damaged = gz;
    for (size_t i = gz.size() / 2; i < gz.size() / 2 + 64; ++i) {
        // XOR with a non-zero value changes each of the 64 bytes. They start at the middle, so the
        // gzip header stays as it was and the failure comes from the compressed data.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    }
    struct Case {
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {damaged, "damaged gzip data"},
        {gz.substr(0, gz.size() - 20), "gzip data cut short"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("bad.sdf.gz", c.bytes);
        ToolResult result = runTool({"info", "--json", path});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("kelvane info: cannot read " + path + ": " + c.reason + "\n"), std::string::npos)
            << result.err;
    }
}

TEST_F(ToolInputTest, AFileWithoutRecordsFails)
{
    for (const std::string& text : {std::string(), std::string("\n  \r\n\t\n")}) {
        const std::string path = dir.Write("empty.sdf", text);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"info", path}, {"info", "--json", "-j3", path}}) {
            ToolResult result = runTool(arguments);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, path + ": no molfile records\n");
        }
        ToolResult piped = runTool({"info", "-"}, text);
        EXPECT_EQ(piped.status, 1);
        EXPECT_EQ(piped.err, "stdin: no molfile records\n");
    }
    // An empty file sets the exit status but does not keep the file after it from being reported.
    ToolResult withOthers = runTool({"info", "--json", dir.Write("none.sdf", ""), kEthanol});
    EXPECT_EQ(withOthers.status, 1);
    EXPECT_NE(withOthers.out.find("\"name\":\"ethanol\""), std::string::npos);
}

TEST_F(ToolInputTest, NamesOfRecords)
{
    const std::string ethanol = readFile(kEthanol);
    const std::string body = ethanol.substr(ethanol.find('\n'));
    const std::string longName(100000, 'n');
    // 79 ASCII bytes, then a two-byte character that an 80-byte cut splits.
    const std::string utf8Name = std::string(79, 'u') + "\xc3\xa9" + "tail";
    struct Case {
        const char* what;
        std::string record;
        std::string name;
    };
    // The last two records have no counts line and cannot be read. In the last, bytes 80 and 81
    // are one character; a cut after 80 would keep half of it, so the name falls back to 79 bytes.
    const Case cases[] = {
        {"carriage returns end no name", "ethanol\r\r" + body, "ethanol"},
        {"a valid record keeps a long name", longName + body, longName},
        {"a damaged record's name is its first 80 bytes", longName + "\nx\n", std::string(80, 'n')},
        {"a cut never splits a character", utf8Name + "\nx\n", std::string(79, 'u')},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("named.mol", c.record);
        ToolResult result = runTool({"info", "--json", path});
        EXPECT_NE(result.out.find(",\"name\":\"" + c.name + "\","), std::string::npos) << c.what;
    }
}

TEST_F(ToolInputTest, AFifoIsReadAsAStream)
{
    const std::string fifo = dir.Path("records.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The run below returns only when the tool has exited, and the tool waits for the FIFO's
    // bytes, so these must come from another thread. The FIFO must exist before either side opens
    // it.
    std::thread writer([&] { feedFifo(fifo, records); });
    const std::string out = reportWithoutName({"info", "--json", "-j3", fifo}, fifo);
    writer.join();
    EXPECT_EQ(out, reportWithoutName({"info", "--json", plainPath}, plainPath));
}

TEST_F(ToolInputTest, AMolfileIsReadWholeAndAnSdFileByRecords)
{
    const std::string ethanol = readFile(kEthanol);
    // An "M  END" line before the bond block: the library takes the atom
    // and bond lines by the counts line, past it; a record of an SD file
    // ends there, before its bonds.
    const size_t end = ethanol.find("M  END");
    // Finds the bond from atom 1 to atom 2, steps back to the line end before it, and adds one to
    // reach the first byte of the bond block.
    const size_t bonds = ethanol.rfind('\n', ethanol.rfind("  1  2")) + 1;
    const std::string late = ethanol.substr(0, bonds) + "M  END\n" + ethanol.substr(bonds, end - bonds);
    const std::string twice = ethanol + "$$$$\n" + ethanol;
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"late.mol", late, "\"num_atoms\":3,\"num_bonds\":2"},
        {"late.MOL", late, "\"num_atoms\":3,\"num_bonds\":2"},
        {"late.sdf", late + "$$$$\n", "the atom or bond block is incomplete"},
        {"twice.mol", twice, "\"record\":1,"},
        {"twice.sdf", twice, "\"record\":2,"},
    };
    for (const Case& c : cases) {
        ToolResult result = runTool({"info", "--json", dir.Write(c.name, c.text)});
        EXPECT_NE((result.out + result.err).find(c.expected), std::string::npos) << c.name << ": " << result.err;
        if (std::string(c.name) == "twice.mol") {
            EXPECT_EQ(result.out.find("\"record\":2,"), std::string::npos) << "a molfile is one record";
        }
    }
    // gzip-compressed, by the name under the ".gz".
    ToolResult zipped = runTool({"info", "--json", dir.Write("late.mol.gz", gzipped(late, dir.Path("scratch")))});
    EXPECT_NE(zipped.out.find("\"num_atoms\":3,\"num_bonds\":2"), std::string::npos) << zipped.err;
}

TEST_F(ToolInputTest, CarriageReturnLineEndsAndAByteOrderMarkReadAsUsual)
{
    // Caffeine's lines end in CR LF, ethanol's in LF: both become CR.
    std::string crOnly;
    for (char ch : records) {
        if (ch != '\r') {
            crOnly += ch == '\n' ? '\r' : ch;
        }
    }
    const std::string bom = "\xEF\xBB\xBF";
    const std::string expected = reportWithoutName({"info", "--json", plainPath}, plainPath);
    // In the mixed case the search from byte 9 passes the CR after the name (ethanol fills bytes 0
    // to 6), so the CR LF lands on a later line end.
    const NamedInput cases[] = {
        {"CR line ends", "cr.sdf", crOnly},
        {"CR line ends with one CR LF among them", "mixed.sdf", crOnly.substr(0, crOnly.find('\r', 9)) + "\r\n" +
                                                                     crOnly.substr(crOnly.find('\r', 9) + 1)},
        {"a byte-order mark", "bom.sdf", bom + records},
        {"a byte-order mark and CR line ends", "both.sdf", bom + crOnly},
    };
    for (const NamedInput& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        EXPECT_TRUE(reportWithoutName({"info", "--json", "--jobs", "4", path}, path) == expected) << c.what;
        ToolResult piped = runTool({"info", "--json", "-"}, c.bytes);
        std::string out = piped.out;
        for (size_t at; (at = out.find("\"file\":\"stdin\"")) != std::string::npos;) {
            // 14 is the length of the field searched for: 6 for the quoted key, 1 for the colon, 7
            // for the quoted stdin.
            out.replace(at, 14, "\"file\":\"\"");
        }
        EXPECT_TRUE(out == expected) << c.what << ", piped";
    }
    const std::string molfile = dir.Write("cr.mol", bom + crOnly.substr(0, crOnly.find("$$$$")));
    ToolResult single = runTool({"info", "--json", molfile});
    EXPECT_NE(single.out.find("\"name\":\"ethanol\",\"num_atoms\":3"), std::string::npos) << single.err;
}
