// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>

#include "molecule/Atom.h"

namespace {

// 48 columns: the valence field (49-51) is absent.
const std::string kChlorineLine = "    1.2500   -0.7500    0.0000 Cl  0  0  0  0  0";

// Returns by value, so it can't use ASSERT_TRUE, which needs a void function; after a failed parse
// the test goes on with whatever the atom holds.
Atom parsed(const std::string& line)
{
    Atom atom;
    EXPECT_TRUE(atom.Parse(CString(line)));
    return atom;
}

// Columns count from 1, and the line is first padded with blanks up to the end of the field. A
// three-character field at column 49 of the 48-column chlorine line makes it 51 long, then
// replaces offsets 48 to 50.
std::string withField(std::string line, int column, const std::string& field)
{
    line.resize(std::max(line.size(), column - 1 + field.size()), ' ');
    line.replace(static_cast<size_t>(column - 1), field.size(), field);
    return line;
}

}  // namespace

TEST(AtomParse, ReadsCoordinatesSymbolAndTableValenceFromAShortLine)
{
    const Atom atom = parsed(kChlorineLine);
    EXPECT_DOUBLE_EQ(atom.GetX(), 1.25);
    EXPECT_DOUBLE_EQ(atom.GetY(), -0.75);
    EXPECT_DOUBLE_EQ(atom.m_z, 0.0);
    EXPECT_EQ(atom.GetId(), "Cl");
    EXPECT_EQ(atom.m_charge, 0);
    EXPECT_EQ(atom.m_valence, 1);
    EXPECT_FALSE(atom.m_valenceFromFile);
}

TEST(AtomParse, MapsChargeCodes)
{
    const struct {
        const char* code;
        int charge;
    } cases[] = {{"  0", 0}, {"  1", 3}, {"  2", 2}, {"  3", 1}, {"  4", 0},
                 {"  5", -1}, {"  6", -2}, {"  7", -3}, {"  9", 9}, {" -2", -2}};
    // Codes 1 to 7 read as 4 minus the code, so 1 gives 3 and 7 gives -3. Numbers outside that
    // range, such as 9 and -2, come through unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(withField(kChlorineLine, 37, c.code)).m_charge, c.charge) << "code " << c.code;
    }
}

TEST(AtomParse, WrittenValenceOverridesTheTable)
{
    const struct {
        const char* field;
        int valence;
        bool fromFile;
    } cases[] = {
        {"  5", 5, true},   // whatever the element
        {"  0", 1, false},  // the table's chlorine
        {"   ", 1, false},
        {" 15", 0, true},   // 15 stands for a valence of zero
    };
    for (const auto& c : cases) {
        const Atom atom = parsed(withField(kChlorineLine, 49, c.field));
        EXPECT_EQ(atom.m_valence, c.valence) << "field '" << c.field << "'";
        EXPECT_EQ(atom.m_valenceFromFile, c.fromFile) << "field '" << c.field << "'";
    }
}

TEST(AtomParse, KeepsLeadingBlanksOfTheSymbolAndDropsTrailingOnes)
{
    // The id keeps both characters, so it is not equal to a plain "C".
    EXPECT_EQ(parsed(withField(kChlorineLine, 32, " C ")).GetId(), " C");
    // A CR of a CR LF line is trailing white space too.
    EXPECT_EQ(parsed("    0.0000    0.0000    0.0000 N\r").GetId(), "N");
}

TEST(AtomParse, ReadsWhatExistsOfTruncatedOrMalformedLines)
{
    // parsed() expects success here too: a line with no fields is accepted and reads as zeros and
    // an empty symbol.
    const Atom empty = parsed("");
    EXPECT_DOUBLE_EQ(empty.GetX(), 0.0);
    EXPECT_EQ(empty.GetId(), "");
    EXPECT_EQ(empty.m_valence, 0);  // no symbol, no row

    // The first ten columns hold 12.5; the y field is then only "x", which is no number and gives
    // 0.
    const Atom partial = parsed("   12.5   x");
    EXPECT_DOUBLE_EQ(partial.GetX(), 12.5);
    EXPECT_DOUBLE_EQ(partial.GetY(), 0.0);
}

TEST(AtomParse, LeavesSelectionNumberHydrogensAndRadicalAlone)
{
    // Whoever parses into an atom already in use must reset these four members itself.
    Atom atom;
    atom.SetSelected(true);
    atom.SetUserNumber(7);
    atom.SetNumHydrogens(2);
    atom.m_radical = 2;
    atom.Parse(CString(kChlorineLine));
    EXPECT_TRUE(atom.IsSelected());
    EXPECT_EQ(atom.GetUserNumber(), 7);
    EXPECT_EQ(atom.GetNumHydrogens(), 2);
    EXPECT_EQ(atom.m_radical, 2);
}

TEST(AtomCopy, AssignmentCopiesSixMembersAndTheCopyConstructorAll)
{
    Atom source = parsed(withField(kChlorineLine, 49, "  4"));
    source.SetSelected(true);
    source.SetUserNumber(7);
    source.SetNumHydrogens(1);
    source.m_charge = -1;
    source.m_radical = 2;

    Atom target;
    // A number of its own lets the check below tell a kept value from a copied 7.
    target.SetUserNumber(3);
    target = source;
    EXPECT_DOUBLE_EQ(target.GetX(), 1.25);
    EXPECT_EQ(target.GetId(), "Cl");
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(target.GetNumHydrogens(), 1);
    EXPECT_EQ(target.GetUserNumber(), 3);
    EXPECT_EQ(target.m_charge, 0);
    // The source holds 4 and chlorine's table valence is 1, so this 2 is neither copied nor looked
    // up again.
    EXPECT_EQ(target.m_valence, 2);
    EXPECT_EQ(target.m_radical, 0);
    EXPECT_FALSE(target.m_valenceFromFile);

    const Atom copy(source);
    EXPECT_EQ(copy.GetUserNumber(), 7);
    EXPECT_EQ(copy.m_charge, -1);
    EXPECT_EQ(copy.m_valence, 4);
    EXPECT_EQ(copy.m_radical, 2);
    EXPECT_TRUE(copy.m_valenceFromFile);
}
