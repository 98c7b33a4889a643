// SPDX-License-Identifier: BSD-3-Clause
// A molecule's groups and user numbers kept in its molfile text as data
// S-groups: read back by the library, through its stored form, and after
// RDKit has read and rewritten the file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "molecule/CMolecule.h"
#include "molecule/MolfileSGroups.h"
#include "platform/MessageBox.h"
#include "tests/support/FlatEthanol.h"

namespace {

// Flattens a group into plain standard types, so that whole lists can be compared with one
// EXPECT_EQ and a mismatch can be printed. The atoms compare as a sequence: the same indices in
// another order count as a difference.
struct GroupRecord {
    int method;
    std::string methodName;
    std::string name;
    COLORREF color;
    std::vector<int> atoms;

    bool operator==(const GroupRecord& o) const
    {
        return method == o.method && methodName == o.methodName && name == o.name && color == o.color &&
               atoms == o.atoms;
    }
};

// GoogleTest finds this operator by argument-dependent lookup when a comparison fails, so it has
// to stay in the namespace of GroupRecord.
std::ostream& operator<<(std::ostream& out, const GroupRecord& g)
{
    // The number base sticks to the stream, so std::dec has to follow the colour or the atom
    // indices would come out in hexadecimal too.
    out << g.method << " " << g.methodName << " " << g.name << " " << std::hex << g.color << std::dec << " [";
    for (int atom : g.atoms) {
        out << " " << atom;
    }
    return out << " ]";
}

// Every group of the molecule, through its public calls, colours from the
// molfile reading (the only way a caller sees them) by way of the text.
std::vector<GroupRecord> groupsOf(CMolecule& molecule)
{
    std::vector<GroupRecord> out;
    // Goes through both the writer and the reader, so a fault in either shows up in whatever
    // compares the result. The order of the groups is that of the reading.
    const MolfileSGroupReading reading = MolfileSGroups::Read(molecule.GetMolfileStringWithGroups());
    for (const MolfileGroup& g : reading.groups) {
        out.push_back({static_cast<int>(g.method), g.methodName.str(), g.name.str(), g.color, g.atoms});
    }
    return out;
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparisons
    // depend on. A file that can't be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The macro is joined to the path by literal concatenation, so the build has to define it as a
// quoted string.
const char kCaffeine[] = KELVANE_SOURCE_DIR "/examples/caffeine.mol";

Array<int> indices(std::vector<int> values)
{
    Array<int> array;
    for (int v : values) {
        array.Add(v);
    }
    return array;
}

// Caffeine with groups in two methods, the fourth group of method 1 made
// after a deleted one, so that colours do not follow the keys of a new
// molecule; and a group stored under a method id no method has.
class AnnotatedCaffeine : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = CString(readFile(kCaffeine));
        // A fatal failure here leaves SetUp, and GoogleTest then doesn't run the test body, so no
        // test works on a half-built molecule.
        ASSERT_TRUE(molecule.ParseLines(source));
        molecule.AddNewMethod(1, "Reactivity");
        // The bar is also the separator inside the stored group data, as in
        // "1|m|hydroxyl|#123456", so this name checks that a bar within a name isn't taken for the
        // end of a field.
        molecule.AddNewMethod(2, "Pharmacophore | H-bonds");
        molecule.SetAtomsForFuncGroup(1, "urea", indices({0, 1, 2}));
        molecule.SetAtomsForFuncGroup(1, "gone", indices({3}));
        // Deletion works on the current method and the selected atoms. Atom 3 belongs to "gone"
        // and not to "urea", so selecting it under method 1 picks out the group to remove. The
        // selection and the current method are reset afterwards.
        molecule.SetCurrentMethod(1);
        molecule.SetAtomSelection(3, true);
        molecule.DeleteSelectedGroup();
        molecule.ClearAllAtomSelections();
        molecule.SetCurrentMethod(-1);
        // The two blanks in the name are deliberate: a reader or writer that collapses runs of
        // blanks would fail the comparison.
        molecule.SetAtomsForFuncGroup(1, "imidazole  ring", indices({5, 6, 7, 8, 9}));
        molecule.SetAtomsForFuncGroup(2, "acceptor", indices({10}));
        // Method 9 is never added, and the group has neither name nor atoms. It is still expected
        // back, with an empty method name.
        molecule.SetAtomsForFuncGroup(9, "", indices({}));
        // Listed by method and, within a method, in order of creation. The first group of each
        // method has the same colour, so colours are counted per method and not across the
        // molecule.
        expected = {
            {1, "Reactivity", "urea", RGB(255, 0, 128), {0, 1, 2}},
            {1, "Reactivity", "imidazole  ring", RGB(0, 255, 0), {5, 6, 7, 8, 9}},
            {2, "Pharmacophore | H-bonds", "acceptor", RGB(255, 0, 128), {10}},
            {9, "", "", RGB(255, 0, 128), {}},
        };
    }

    CString source;
    CMolecule molecule;
    std::vector<GroupRecord> expected;
};

TEST_F(AnnotatedCaffeine, GroupsComeBackWithTheirMethodsNamesAtomsAndColours)
{
    // Checks the fixture through one write and read first, so that a later mismatch points at the
    // second molecule.
    ASSERT_EQ(expected, groupsOf(molecule));
    CMolecule reread;
    ASSERT_TRUE(reread.ParseLines(molecule.GetMolfileStringWithGroups()));
    // Parsing the text doesn't stand in for this call, which turns the S-groups in the text into
    // groups. The flag true replaces the groups the molecule has, false adds to them.
    EXPECT_TRUE(reread.ReadGroupsFromMolfile(reread.GetMolfileString(), true));
    // The text of this molecule already contains the S-groups, and groupsOf writes them again.
    // Equality therefore also requires that they aren't written twice.
    EXPECT_EQ(expected, groupsOf(reread));
    // Two and not three: the group under method 9 comes back without making a method of that id.
    ASSERT_EQ(2, reread.GetNumMethods());
    EXPECT_EQ("Pharmacophore | H-bonds", reread.GetMethodNameAt(1).str());
    // The connection table reads as before.
    EXPECT_EQ(molecule.GetFormula().str(), reread.GetFormula().str());
    EXPECT_EQ(molecule.GetNumBonds(), reread.GetNumBonds());
}

TEST_F(AnnotatedCaffeine, TheTextAndItsStoredFormStayAsTheyWere)
{
    // Adding groups must not touch the plain text; they appear only in the text asked for with
    // groups.
    EXPECT_EQ(source.str(), molecule.GetMolfileString().str());
    CMolecule plain;
    plain.ParseLines(source);
    EXPECT_EQ(plain.GetCompressedMolfileString().str(), molecule.GetCompressedMolfileString().str());
    // With no groups to write, the annotated text equals the source exactly.
    EXPECT_EQ(source.str(), plain.GetMolfileStringWithGroups().str());
}

TEST_F(AnnotatedCaffeine, TheStoredFormOfTheAnnotatedTextRoundTrips)
{
    CMolecule restored;
    restored.ParseCompressedString(molecule.GetCompressedMolfileStringWithGroups(), true);
    // After restoring, the plain text is the annotated one, because the S-groups were part of what
    // was compressed.
    EXPECT_EQ(molecule.GetMolfileStringWithGroups().str(), restored.GetMolfileString().str());
    // Adding gives the same result as replacing here, since the restored molecule has no groups
    // yet.
    EXPECT_TRUE(restored.ReadGroupsFromMolfile(restored.GetMolfileString(), false));
    EXPECT_EQ(expected, groupsOf(restored));
}

TEST_F(AnnotatedCaffeine, ReadingAddsOrReplaces)
{
    const CString annotated = molecule.GetMolfileStringWithGroups();
    // Adding doesn't merge groups by name: method 1 holds "urea" and "imidazole  ring", and the
    // text brings both again, which makes 2 + 2 = 4.
    EXPECT_TRUE(molecule.ReadGroupsFromMolfile(annotated, false));
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(1, names);
    EXPECT_EQ(4, names.GetSize());
    EXPECT_TRUE(molecule.ReadGroupsFromMolfile(annotated, true));
    EXPECT_EQ(expected, groupsOf(molecule));
    // A text without the library's S-groups, read in place, leaves none.
    EXPECT_TRUE(molecule.ReadGroupsFromMolfile(source, true));
    EXPECT_TRUE(groupsOf(molecule).empty());
}

TEST_F(AnnotatedCaffeine, UserNumbersTravelWhenAsked)
{
    // Atoms 0 and 1 trade their numbers, so the values read back can't be mistaken for the
    // numbering a freshly parsed molecule starts with. Atom 2 is left alone and is expected to
    // keep 3, its index plus one.
    molecule.GetAtomAt(0).SetUserNumber(2);
    molecule.GetAtomAt(1).SetUserNumber(1);
    const CString numbered = molecule.GetMolfileStringWithGroups(true);
    CMolecule reread;
    ASSERT_TRUE(reread.ParseLines(numbered));
    EXPECT_TRUE(reread.ReadGroupsFromMolfile(numbered, true));
    EXPECT_EQ(2, reread.GetAtomAt(0).GetUserNumber());
    EXPECT_EQ(1, reread.GetAtomAt(1).GetUserNumber());
    EXPECT_EQ(3, reread.GetAtomAt(2).GetUserNumber());
    // Without the argument the number field is left out, even though the numbers were changed.
    EXPECT_EQ(std::string::npos, molecule.GetMolfileStringWithGroups().str().find(MolfileSGroups::kNumberField));
}

TEST(CMoleculeSGroups, ABadLineIsShownOnceAndTheOtherGroupsAreRead)
{
    std::string text = kFlatEthanol;
    // S-group lines have to stand before "M  END". The first group names atom 7, which the table
    // lacks; the second is sound and has to survive its neighbour.
    text.insert(text.find("M  END"),
                "M  STY  2   1 DAT   2 DAT\nM  SAL   1  1   7\nM  SDT   1 KELVANE_GROUP\nM  SED   1 1|m|bad|#000000\n"
                "M  SAL   2  1   3\nM  SDT   2 KELVANE_GROUP\nM  SED   2 1|m|hydroxyl|#123456\n");
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(CString(text)));
    // Has to exist before the reading starts, so that the message is collected here.
    RecordingMessageBox messages;
    // False reports that something was rejected, not that nothing was read: the second group is
    // stored all the same.
    EXPECT_FALSE(molecule.ReadGroupsFromMolfile(molecule.GetMolfileString(), true));
    // The bad group has further lines after the faulty one, and they must not raise messages of
    // their own.
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("line 11 (M  SAL): atom 7 is not in the connection table", messages.texts()[0].str());
    const std::vector<GroupRecord> read = groupsOf(molecule);
    ASSERT_EQ(1u, read.size());
    // Molfile atoms count from 1, so atom 3 becomes index 2. The colour text is in the order red,
    // green, blue.
    EXPECT_EQ((GroupRecord{1, "m", "hydroxyl", RGB(0x12, 0x34, 0x56), {2}}), read[0]);
}

// --- Through RDKit ---------------------------------------------------------------

const char kPython[] = "/usr/bin/python3";

bool rdkitAvailable()
{
    // A missing interpreter also makes the shell return a nonzero status, so both cases count as
    // RDKit not being available.
    const std::string probe = std::string(kPython) + " -c 'import rdkit' >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Runs the RDKit helper with its arguments; true when it succeeded.
bool runRdkit(const std::string& arguments)
{
    const std::string command =
        std::string(kPython) + " " KELVANE_SOURCE_DIR "/tests/groups/rdkit-sd-rewrite.py " + arguments;
    return std::system(command.c_str()) == 0;
}

// Gives each test a temporary folder of its own, and skips the test where RDKit can't be imported.
class ThroughRdkit : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rdkitAvailable()) {
            // Skipping leaves SetUp before the folder is made. TearDown still runs, which is why
            // it checks for an empty name.
            GTEST_SKIP() << "RDKit (python3-rdkit) is not installed";
        }
        // Must be a writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/kelvane-sgroups-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }
    void TearDown() override
    {
        if (!folder.empty()) {
            std::system(("rm -rf " + folder).c_str());
        }
    }

    std::string folder;
};

// The first record of an SD file: its molfile through "M  END".
std::string firstMolfile(const std::string& sd)
{
    const size_t end = sd.find("M  END");
    // Cuts behind the line break after "M  END", which drops data fields and the "$$$$" line.
    // Without an end line the whole text is returned.
    return end == std::string::npos ? sd : sd.substr(0, sd.find('\n', end) + 1);
}

TEST_F(ThroughRdkit, GroupsWrittenHereSurviveRdkitsReadingAndWriting)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(CString(readFile(kCaffeine))));
    molecule.AddNewMethod(1, "Reactivity");
    molecule.AddNewMethod(2, "Pharmacophore | H-bonds");
    molecule.SetAtomsForFuncGroup(1, "urea", indices({0, 1, 2}));
    std::vector<int> many;
    for (int i = 0; i < 14; ++i) {
        many.push_back(i);
    }
    // The name has 41 + 120 = 161 characters, well past an 80-column molfile line, and contains a
    // double blank that must come back as two.
    molecule.SetAtomsForFuncGroup(1, "everything but a methyl  and a long name " + CString(std::string(120, 'x')),
                                  indices(many));
    // The percent sign has to come back as plain text.
    molecule.SetAtomsForFuncGroup(2, "acceptor 100%", indices({10}));
    const std::vector<GroupRecord> written = groupsOf(molecule);
    ASSERT_EQ(3u, written.size());

    {
        // The inner block closes the file, and so flushes it, before the helper opens it.
        std::ofstream out(folder + "/in.sdf", std::ios::binary);
        out << molecule.GetMolfileStringWithGroups().str() << "$$$$\n";
    }
    ASSERT_TRUE(runRdkit("rewrite " + folder + "/in.sdf " + folder + "/out.sdf"));
    const std::string rewritten = firstMolfile(readFile(folder + "/out.sdf"));
    // Makes sure the text really is RDKit's output and not the input passed through.
    ASSERT_NE(std::string::npos, rewritten.find("RDKit"));

    CMolecule reread;
    ASSERT_TRUE(reread.ParseLines(CString(rewritten)));
    EXPECT_TRUE(reread.ReadGroupsFromMolfile(reread.GetMolfileString(), true));
    EXPECT_EQ(written, groupsOf(reread));
    EXPECT_EQ("Pharmacophore | H-bonds", reread.GetMethodNameAt(1).str());
}

TEST_F(ThroughRdkit, RdkitsOwnSGroupsStayByteForByte)
{
    ASSERT_TRUE(runRdkit("sgroups " + folder + "/rdkit.mol"));
    const std::string original = readFile(folder + "/rdkit.mol");
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(CString(original)));
    // Index 8 is the last of the nine atoms.
    molecule.SetAtomsForFuncGroup(1, "primary amine", indices({8}));
    const std::string annotated = molecule.GetMolfileStringWithGroups().str();

    // Every line of RDKit's but the counts line, in order, as written.
    const size_t sgroups = original.find("M  STY");
    const size_t end = original.find("M  END");
    ASSERT_NE(std::string::npos, sgroups);
    // The same offset serves both texts because the counts line keeps its width. The added S-group
    // must therefore come after RDKit's lines.
    EXPECT_EQ(original.substr(sgroups, end - sgroups), annotated.substr(sgroups, end - sgroups));
    const size_t counts = original.find("  9  8");
    EXPECT_EQ(original.substr(0, counts), annotated.substr(0, counts));
    // The counts line has fields three columns wide: 9 atoms, 8 bonds, 0, and then 4, which is
    // RDKit's three S-groups plus the added one.
    EXPECT_EQ("  9  8  0  4", annotated.substr(counts, 12));

    const MolfileSGroupReading reading = MolfileSGroups::Read(CString(annotated));
    ASSERT_EQ(3u, reading.others.size());
    EXPECT_EQ("SUP", reading.others[0].type.str());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), reading.others[0].atoms);
    EXPECT_EQ("SRU", reading.others[1].type.str());
    // A data S-group of RDKit's lands among the others, so the type DAT alone doesn't make an
    // S-group one of the library's.
    EXPECT_EQ("DAT", reading.others[2].type.str());
    ASSERT_EQ(1u, reading.groups.size());

    // RDKit reads the annotated text with all four S-groups.
    {
        std::ofstream out(folder + "/annotated.sdf", std::ios::binary);
        out << annotated << "$$$$\n";
    }
    ASSERT_TRUE(runRdkit("rewrite " + folder + "/annotated.sdf " + folder + "/again.sdf"));
    const MolfileSGroupReading again = MolfileSGroups::Read(CString(firstMolfile(readFile(folder + "/again.sdf"))));
    // Only the number of foreign S-groups is compared after the rewrite, not their text, since
    // RDKit writes the file anew.
    EXPECT_EQ(3u, again.others.size());
    ASSERT_EQ(1u, again.groups.size());
    EXPECT_EQ("primary amine", again.groups[0].name.str());
}

}  // namespace
