// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"

using kelvane::test::AtomLine;
using kelvane::test::molfile;
using kelvane::test::molfileText;

namespace {

// The tests hand these strings to messages.count and expect one hit, so they must match the
// reported wording letter for letter, including "in the" for V3000 and "on the" for the other two.
const char kV3000Message[] = "Format error in the .mol file, V3000 version is not supported.";
const char kNoAtomsMessage[] = "Format error on the .mol file, Number of atom = 0.";
const char kIncompleteMessage[] = "Format error on the .mol file, the atom or bond block is incomplete.";

// Two carbons and a single bond between them.
std::string ethane(const std::string& eol = "\r\n")
{
    // The numbers double as search marks for the tests below, which cut or edit this text. "
    // 2.5000" finds the second atom line, "  2  1  0" the counts line and "  1  2  1  0" the bond
    // line, so changing a coordinate or count means changing those searches too.
    return molfile({{"C", 1.25, -0.75}, {"C", 2.5, 0.0}}, {{1, 2, 1}}, {}, eol);
}

// Swaps the first match of from and leaves later ones alone. A missing match is reported as a test
// failure and the text comes back unchanged, so a stale search string cannot pass unnoticed as an
// edit.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The first match matters: "  2  1  0" also occurs inside the bond line "  1  2  1  0", but
    // the counts line comes earlier in the text and is the one found.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// An ASSERT in here leaves this helper but not the calling test, which goes on with its own
// checks.
void expectEthane(CMolecule& molecule)
{
    // Both counts are settled first because the checks below index atoms 0 and 1 and bond 0.
    // Indexes count from 0, while user numbers and bond ends count from 1 as in the file. Each
    // carbon has one single bond, which leaves 4 - 1 = 3 hydrogens.
    ASSERT_EQ(molecule.GetNumAtoms(), 2);
    ASSERT_EQ(molecule.GetNumBonds(), 1);
    EXPECT_EQ(molecule.GetAtomAt(0).GetUserNumber(), 1);
    EXPECT_EQ(molecule.GetAtomAt(1).GetUserNumber(), 2);
    EXPECT_DOUBLE_EQ(molecule.GetAtomAt(0).GetX(), 1.25);
    EXPECT_EQ(molecule.GetBondAt(0).GetAtom2(), 2);
    EXPECT_EQ(molecule.GetAtomAt(0).GetNumHydrogens(), 3);
}

}  // namespace

TEST(ParseLines, ReadsCrLfAndLfOnlyTexts)
{
    for (const char* eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        RecordingMessageBox messages;
        CMolecule molecule;
        const CString text(ethane(eol));
        ASSERT_TRUE(molecule.ParseLines(text));
        expectEthane(molecule);
        // The molecule gives the text back with the line ends it came with; LF is not turned into
        // CR LF.
        EXPECT_EQ(molecule.GetMolfileString(), text);
        EXPECT_TRUE(messages.texts().empty());
    }
}

// Reading the bytes of a longer buffer: what lies past them is neither read
// nor kept, so a charge line after them changes nothing.
TEST(ParseLines, ParseBytesReadsOnlyTheBytesItIsGiven)
{
    // Dropping "M  END" makes the bond line the last one inside the given size, so the charge line
    // follows directly in the buffer. Reading on past the size would give atom 1 a charge of -1.
    const std::string text = replaced(ethane(), "M  END\r\n", "");
    const std::string buffer = text + "M  CHG  1   1  -1\r\nM  END\r\n";
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseBytes(buffer.data(), static_cast<int>(text.size())));
    expectEthane(molecule);
    EXPECT_EQ(molecule.GetAtomAt(0).m_charge, 0);
    EXPECT_EQ(molecule.GetMolfileString(), text.c_str());

    RecordingMessageBox messages;
    // A size of 0 fails even though the pointer is good, and it clears the atoms and text that the
    // successful parse above had left in the same molecule.
    EXPECT_FALSE(molecule.ParseBytes(buffer.data(), 0));
    EXPECT_EQ(molecule.GetNumAtoms(), 0);
    EXPECT_EQ(molecule.GetMolfileString(), "");
}

TEST(ParseLines, ShiftsATwoLineHeaderDown)
{
    // Without the comment line the first atom line stands fourth and reads
    // as atom count 0 (its x field starts with blanks).
    RecordingMessageBox messages;
    CMolecule molecule;
    // One line end is taken out, so the counts line stands third. The atom line now in fourth
    // place starts with "    1.2500", whose first three columns are blank. An x of 100 or more
    // would put a digit there and read as a nonzero count, so the first atom's x has to stay small
    // for this case.
    ASSERT_TRUE(molecule.ParseLines(CString(replaced(ethane(), "  Kelvane-test\r\n\r\n", "  Kelvane-test\r\n"))));
    expectEthane(molecule);
    EXPECT_TRUE(messages.texts().empty());
}

TEST(ParseLines, AcceptsAnEmptyNameLine)
{
    CMolecule molecule;
    // The search also fits the end of the program line, but the name line comes first. Its line
    // end stays, so the header still has three lines and nothing needs shifting.
    ASSERT_TRUE(molecule.ParseLines(CString(replaced(ethane(), "test\r\n", "\r\n"))));
    expectEthane(molecule);
}

TEST(ParseLines, SkipsTheV3000TestWhenTheProgramLineNamesIsisHost)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    // Just the version mark changes; the atom and bond lines keep their V2000 columns, which is
    // why ethane can still be read. The same text with the usual program line is refused in the
    // format error cases below.
    const std::string v3000 = replaced(ethane(), "V2000", "V3000");
    EXPECT_TRUE(molecule.ParseLines(CString(replaced(v3000, "Kelvane-test", "ISISHOST-test"))));
    EXPECT_TRUE(messages.texts().empty());
    expectEthane(molecule);
}

TEST(ParseLines, RejectsAFormatErrorWithOneMessageAndKeepsNothing)
{
    const std::string full = ethane();
    // The three-line case is long enough to get past the silent failure for short texts, so it
    // ends in the atom count message. The two cut texts stop right before the bond line and right
    // before the second atom line, while the counts line still promises both.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"zero atoms", replaced(full, "  2  1  0", "  0  1  0"), kNoAtomsMessage},
        {"negative atoms", replaced(full, "  2  1  0", " -2  1  0"), kNoAtomsMessage},
        {"no counts line at all", "name\r\nprogram\r\ncomment\r\n", kNoAtomsMessage},
        {"bond line missing", full.substr(0, full.find("  1  2  1  0")), kIncompleteMessage},
        {"atom and bond lines missing", full.substr(0, full.find("    2.5000")), kIncompleteMessage},
        {"counts promise 999 atoms", replaced(full, "  2  1  0", "999  1  0"), kIncompleteMessage},
        {"V3000", replaced(full, "V2000", "V3000"), kV3000Message},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        // A good parse comes first so that atoms or bonds left over from it would show up after
        // the failure. The recorder is made after it and therefore sees the second parse alone.
        ASSERT_TRUE(molecule.ParseLines(CString(full)));
        RecordingMessageBox messages;
        EXPECT_FALSE(molecule.ParseLines(CString(c.text)));
        EXPECT_EQ(messages.count(c.message), 1);
        EXPECT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(molecule.GetNumAtoms(), 0);
        EXPECT_EQ(molecule.GetNumBonds(), 0);
        // The atoms and bonds are gone, but the refused text itself is still held and can be read
        // back.
        EXPECT_EQ(molecule.GetMolfileString(), CString(c.text));
    }
}

TEST(ParseLines, FailsSilentlyOnFewerThanThreeLines)
{
    // The last text has two full lines, one short of the header. With a third line the parse gets
    // as far as the atom count and reports a message instead.
    for (const char* text : {"", "one line only", "name\r\nprogram\r\n"}) {
        RecordingMessageBox messages;
        CMolecule molecule;
        EXPECT_FALSE(molecule.ParseLines(text)) << text;
        EXPECT_TRUE(messages.texts().empty()) << text;
    }
}

TEST(ParseLines, ReadsAFinalLineWithoutNewline)
{
    const std::string full = ethane();
    // Taking off 2 characters removes the final CR LF. The other text stops after the 12 columns
    // of the bond line, so it lacks both its line end and "M  END" and must still be read in full.
    const std::string endsAfterMEnd = full.substr(0, full.size() - 2);
    const std::string endsAfterBond = full.substr(0, full.find("  1  2  1  0") + 12);
    for (const std::string& text : {endsAfterMEnd, endsAfterBond}) {
        RecordingMessageBox messages;
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(CString(text)));
        expectEthane(molecule);
        EXPECT_TRUE(messages.texts().empty());
    }
}

TEST(ParseLines, KeepsLinesOfAnyLength)
{
    // A long comment line used to cut the text off there.
    RecordingMessageBox messages;
    CMolecule molecule;
    // The long line takes the place of the comment, ahead of the counts line, so cutting the text
    // there would lose all atoms.
    const std::string longComment(4000, 'x');
    ASSERT_TRUE(molecule.ParseLines(CString(replaced(ethane(), "Kelvane-test\r\n\r\n", "Kelvane-test\r\n" + longComment + "\r\n"))));
    expectEthane(molecule);
    EXPECT_TRUE(messages.texts().empty());
}

TEST(ParseLines, IgnoresANegativeBondCountAndBondsToNoAtom)
{
    CMolecule negative;
    // A bond count of -1 reads as no bonds rather than as an error. The atoms are kept, and a
    // carbon without bonds gets 4 hydrogens.
    ASSERT_TRUE(negative.ParseLines(CString(replaced(ethane(), "  2  1  0", "  2 -1  0"))));
    EXPECT_EQ(negative.GetNumBonds(), 0);
    EXPECT_EQ(negative.GetAtomAt(0).GetNumHydrogens(), 4);

    // A bond end at atom 0, below it or past the last atom touches no atom;
    // the other end still counts. So does a bond line too short to read.
    CMolecule stray;
    // With two atoms, ends 0, -1, 3 and 9 match nothing. Atom 1 still spends 2 on its double bond
    // to 9 and keeps 4 - 2 = 2 hydrogens; atom 2 is named by no bond and keeps 4.
    ASSERT_TRUE(stray.ParseLines(molfileText({{"C"}, {"C"}}, {{0, 3, 1}, {1, 9, 2}, {-1, 0, 1}}, {})));
    EXPECT_EQ(stray.GetAtomAt(0).GetNumHydrogens(), 2);
    EXPECT_EQ(stray.GetAtomAt(1).GetNumHydrogens(), 4);
    CMolecule shortBond;
    ASSERT_TRUE(shortBond.ParseLines(CString(replaced(ethane(), "  1  2  1  0", "  1  2"))));
    // Both atom numbers are present in "  1  2", yet with the order missing the bond is not read
    // in part: its first end stays -1.
    EXPECT_EQ(shortBond.GetBondAt(0).GetAtom1(), -1);
    EXPECT_EQ(shortBond.GetAtomAt(0).GetNumHydrogens(), 4);
}

TEST(ParseLines, AReparseReplacesTheAtoms)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(molfileText({{"N"}, {"O"}, {"S"}})));
    // The selection is set on an atom index that exists again after the second parse, so a flag or
    // a selected count carried over would be noticed.
    molecule.GetAtomAt(0).SetSelected(true);
    ASSERT_TRUE(molecule.ParseLines(CString(ethane())));
    expectEthane(molecule);
    EXPECT_FALSE(molecule.GetAtomAt(0).IsSelected());
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

TEST(ParseLines, AppliesEveryPropertyLineBeforeMEnd)
{
    // Ten charged atoms need two "M  CHG" lines; a doublet radical on the
    // last atom, whose charge the second "M  CHG" line then sets.
    std::vector<AtomLine> atoms(12, AtomLine{"O"});
    atoms[0].chargeCode = 3;  // +1, overridden by the property lines
    const CString text = molfileText(atoms, {}, {
        "M  RAD  2  11   2  12   3",
        "M  CHG  8   1  -1   2  -1   3  -1   4  -1   5  -1   6  -1   7  -1   8  -1",
        "M  CHG  3   9  -1  10  -1  12   2",
    });
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(text));
    for (int i = 0; i < 10; ++i) {
        // Atom 1 starts at +1 from its atom line and must end at -1. An oxygen with charge -1 and
        // no bonds has one hydrogen.
        EXPECT_EQ(molecule.GetAtomAt(i).m_charge, -1) << "atom " << i + 1;
        EXPECT_EQ(molecule.GetAtomAt(i).GetNumHydrogens(), 1) << "atom " << i + 1;
    }
    EXPECT_EQ(molecule.GetAtomAt(10).m_radical, 2);
    EXPECT_EQ(molecule.GetAtomAt(10).m_charge, 0);
    // Atom 12 is named by a radical line and by a later charge line and keeps both values; setting
    // the charge does not clear the radical.
    EXPECT_EQ(molecule.GetAtomAt(11).m_radical, 3);
    EXPECT_EQ(molecule.GetAtomAt(11).m_charge, 2);
}

TEST(ParseLines, RadicalsClearTheChargeUnlessAChargeLineNamesTheAtom)
{
    // Codes 3 and 5 start atoms 2 and 3 at +1 and -1. Here the charge line comes before the
    // radical line, the reverse of the test above: atom 2 keeps its +1 because a charge line names
    // it, while atom 3, named by the radical line alone, drops to 0.
    std::vector<AtomLine> atoms = {{"C"}, {"C", 0, 0, 3}, {"C", 0, 0, 5}};
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(molfileText(atoms, {}, {"M  CHG  1   2   1", "M  RAD  2   3   2   2   1"})));
    EXPECT_EQ(molecule.GetAtomAt(1).m_charge, 1);
    EXPECT_EQ(molecule.GetAtomAt(1).m_radical, 1);
    EXPECT_EQ(molecule.GetAtomAt(2).m_charge, 0);
    EXPECT_EQ(molecule.GetAtomAt(2).m_radical, 2);
}

TEST(ParseLines, IgnoresPropertyEntriesThatNameNoAtomAndLinesAfterMEnd)
{
    std::vector<AtomLine> atoms = {{"N"}, {"N"}};
    std::string text = molfile(atoms, {}, {
        "M  CHG  3   0   1   3   1  -5   1",  // atoms 0, 3 and -5 do not exist
        "M  RAD  4   1   2",                  // promises four entries, holds one
    });
    // Applying this line would give the second nitrogen a charge of +1, so its charge of 0 and 3
    // hydrogens below show that reading stopped at "M  END".
    text += "> <NOTE>\r\nM  CHG  1   2   1\r\n\r\n";  // SD data after the molfile
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(CString(text)));
    EXPECT_EQ(molecule.GetAtomAt(0).m_radical, 2);
    EXPECT_EQ(molecule.GetAtomAt(1).m_charge, 0);
    EXPECT_EQ(molecule.GetAtomAt(1).GetNumHydrogens(), 3);
}

TEST(IsFileValid, TestsTheCountsLineForV3000)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    Array<CString> lines;
    for (const char* line : {"name", "  program", "", "  0  0  0     0  0            999 V3000"}) {
        lines.Add(line);
    }
    EXPECT_FALSE(molecule.IsFileValid(lines));
    EXPECT_EQ(messages.count(kV3000Message), 1);

    // Without a fourth line there is no counts line to test, and the lines pass. The recorder
    // still holds the one message from the call above.
    Array<CString> threeLines;
    for (const char* line : {"name", "  program", ""}) {
        threeLines.Add(line);
    }
    EXPECT_TRUE(molecule.IsFileValid(threeLines));
    EXPECT_EQ(messages.texts().size(), 1u);
}
