// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MoleculeTestAccess.h"

namespace {

using T = MoleculeTestAccess;

// Shown by both SetFunctionalGroup and GetFunctionalGroups when bonds do not join the selected
// atoms to each other.
const char kUnconnected[] = "You have chosen unconnected atoms";

// Keeps order and duplicates as written, since some tests depend on both.
Array<int> indices(std::initializer_list<int> values)
{
    Array<int> array;
    for (int v : values) {
        array.Add(v);
    }
    return array;
}

// Copies to a vector because that can be compared and printed by the test macros.
std::vector<CString> names(const Array<CString>& array)
{
    std::vector<CString> out;
    for (int i = 0; i < array.GetSize(); ++i) {
        out.push_back(array[i]);
    }
    return out;
}

// Reads the flag of each atom, in ascending order. GetNumSelectedAtoms is a separate answer, so
// tests that check both would notice the two drifting apart.
std::vector<int> selected(CMolecule& molecule)
{
    std::vector<int> out;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            out.push_back(i);
        }
    }
    return out;
}

std::vector<CString> groupNames(CMolecule& molecule, int method)
{
    // A fresh array each time, because GetFuncGroupsForMethod appends to what it is given.
    Array<CString> array;
    molecule.GetFuncGroupsForMethod(method, array);
    return names(array);
}

// A chain of six atoms 1-2-3-4-5-6 along x, drawn 100 logical units apart
// with a kink: atom i at (100 i, 0) except atom 4 (index 3) at (300, -100).
// The current method is 1.
class ChainMolecule : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i) {
            T::addNumberedAtom(molecule, i, i == 3 ? -1.0 : 0.0);
        }
        for (int i = 1; i < 6; ++i) {
            // Bonds name atoms by number from 1, while selections and groups use indices from 0.
            // The loop joins 1-2 up to 5-6.
            T::addBond(molecule, i, i + 1);
        }
        // A scale of 100 around (1000, 1000) puts index 2 at (1200, 1000), and index 3, whose y is
        // -1, at (1300, 900).
        T::useMapping(molecule, 100.0, CPoint(1000, 1000));
        molecule.AddNewMethod(1, "one");
        molecule.SetCurrentMethod(1);
    }

    void select(std::initializer_list<int> atomIndices)
    {
        // Clears first, so each call replaces the selection and does not add to it.
        molecule.ClearAllAtomSelections();
        for (int i : atomIndices) {
            molecule.SetAtomSelection(i, true);
        }
    }

    CMolecule molecule;
};

TEST(CMoleculeGroupColors, TableHoldsTheTenColours)
{
    const COLORREF expected[10] = {RGB(255, 0, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(255, 128, 0),
                                   RGB(255, 0, 255), RGB(0, 128, 255), RGB(0, 255, 128), RGB(0, 128, 128),
                                   RGB(128, 128, 0), RGB(128, 255, 0)};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(CMolecule::s_groupColors[i], expected[i]) << i;
    }
    // A COLORREF holds blue, green and red from the high byte down, so RGB(255, 0, 128) is
    // 0x008000FF.
    EXPECT_EQ(CMolecule::s_groupColors[0], 0x008000FFu);  // red in the low byte
}

TEST(CMoleculeGroups, DeletedKeyTwoIsFollowedByKeyThree)
{
    CMolecule molecule;
    for (int i = 0; i < 3; ++i) {
        T::addNumberedAtom(molecule, i, 0.0);
    }
    T::useMapping(molecule, 100.0);
    // DeleteSelectedGroup works on the current method, so this has to match the method the groups
    // are stored under.
    molecule.SetCurrentMethod(4);
    molecule.SetAtomsForFuncGroup(4, "zero", indices({0}));
    molecule.SetAtomsForFuncGroup(4, "one", indices({1}));
    molecule.SetAtomsForFuncGroup(4, "two", indices({2}));
    // Atom 2 is the whole of group "two", so the deletion takes that group and leaves the others.
    molecule.SetAtomSelection(2, true);
    molecule.DeleteSelectedGroup();
    ASSERT_EQ(groupNames(molecule, 4), (std::vector<CString>{"zero", "one"}));

    molecule.SetAtomsForFuncGroup(4, "three", indices({2}));
    // The new group stands at position 2 but has key 3. Keys 0 to 2 were handed out before and a
    // deleted one is not used again, so the colour is entry 3 of the table.
    EXPECT_EQ(T::groupKey(molecule, 4, 2), 3);
    EXPECT_EQ(T::groupColor(molecule, 4, 2), RGB(255, 128, 0));
    EXPECT_EQ(groupNames(molecule, 4), (std::vector<CString>{"zero", "one", "three"}));
}

TEST(CMoleculeGroups, EleventhGroupWrapsToTheFirstColour)
{
    CMolecule molecule;
    for (int k = 0; k < 11; ++k) {
        // Method -1 is what a molecule has before one is chosen. Equal names and empty atom lists
        // still make eleven separate groups.
        molecule.SetAtomsForFuncGroup(-1, "g", indices({}));
    }
    EXPECT_EQ(T::groupKey(molecule, -1, 0), 0);
    EXPECT_EQ(T::groupColor(molecule, -1, 0), RGB(255, 0, 128));
    EXPECT_EQ(T::groupKey(molecule, -1, 10), 10);
    // The colour is the key modulo the ten entries: key 10 gives entry 0, the same colour as key
    // 0.
    EXPECT_EQ(T::groupColor(molecule, -1, 10), RGB(255, 0, 128));
    EXPECT_EQ(T::groupColor(molecule, -1, 9), RGB(128, 255, 0));
}

TEST(CMoleculeMethods, ReportedInAscendingIdOrderAndRenamedInPlace)
{
    CMolecule molecule;
    molecule.AddNewMethod(7, "seven");
    molecule.AddNewMethod(2, "A");
    molecule.AddNewMethod(9, "nine");
    // Id 2 exists already, so this changes its name and leaves the number of methods at 3.
    molecule.AddNewMethod(2, "B");
    ASSERT_EQ(molecule.GetNumMethods(), 3);
    const int ids[] = {2, 7, 9};
    const char* methodNames[] = {"B", "seven", "nine"};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(molecule.GetMethodIdAt(p), ids[p]);
        EXPECT_EQ(molecule.GetMethodNameAt(p), CString(methodNames[p]));
    }
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    molecule.SetCurrentMethod(42);  // not a method: taken as it is
    EXPECT_EQ(molecule.GetCurrentMethod(), 42);
    EXPECT_FALSE(molecule.IsShowingAllGroups());
    molecule.SetShowAllGroups(true);
    EXPECT_TRUE(molecule.IsShowingAllGroups());
}

TEST(CMoleculeMethods, GroupsUnderAMethodNeverAdded)
{
    CMolecule molecule;
    molecule.AddNewMethod(1, "one");
    // The molecule has no atoms and method 5 was never added, yet the group is stored, with its
    // indices in the given order.
    molecule.SetAtomsForFuncGroup(5, "orphan", indices({3, 1}));
    EXPECT_EQ(molecule.GetNumMethods(), 1);
    EXPECT_EQ(groupNames(molecule, 5), (std::vector<CString>{"orphan"}));
    EXPECT_TRUE(groupNames(molecule, 6).empty());

    // Filled beforehand to show that the atom getter replaces the contents of the array, unlike
    // the name getter, which appends.
    Array<int> atoms = indices({9, 9, 9});
    molecule.GetAtomsForFuncGroup(5, 0, atoms);
    ASSERT_EQ(atoms.GetSize(), 2);
    EXPECT_EQ(atoms[0], 3);
    EXPECT_EQ(atoms[1], 1);
}

TEST(CMoleculeMethods, NamesAreAppended)
{
    CMolecule molecule;
    molecule.SetAtomsForFuncGroup(1, "x", indices({}));
    Array<CString> list;
    list.Add("before");
    molecule.GetFuncGroupsForMethod(1, list);
    EXPECT_EQ(names(list), (std::vector<CString>{"before", "x"}));
}

TEST_F(ChainMolecule, SetFunctionalGroupTakesTheSelectedAtomsInIndexOrder)
{
    RecordingMessageBox messages;
    // Selected out of order on purpose: the group must come out as 1, 2, 3. The three atoms are
    // neighbours in the chain, so they count as connected.
    select({3, 1, 2});
    molecule.SetFunctionalGroup("chain");
    Array<int> atoms;
    molecule.GetAtomsForFuncGroup(1, 0, atoms);
    ASSERT_EQ(atoms.GetSize(), 3);
    EXPECT_EQ(atoms[0], 1);
    EXPECT_EQ(atoms[1], 2);
    EXPECT_EQ(atoms[2], 3);
    EXPECT_EQ(T::groupColor(molecule, 1, 0), RGB(255, 0, 128));
    EXPECT_EQ(selected(molecule), (std::vector<int>{1, 2, 3}));  // the selection stays

    select({});
    // With nothing selected the connection check has nothing to refuse, and an empty group is
    // stored without a message.
    molecule.SetFunctionalGroup("empty");
    molecule.GetAtomsForFuncGroup(1, 1, atoms);
    EXPECT_EQ(atoms.GetSize(), 0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ChainMolecule, UnconnectedSelectionIsRefusedWithItsMessage)
{
    RecordingMessageBox messages;
    // Atoms 0 and 2 are joined only through atom 1, which is not selected.
    select({0, 2});
    molecule.SetFunctionalGroup("split");
    EXPECT_EQ(T::groupCount(molecule, 1), 0);
    Array<CString> list;
    molecule.GetFunctionalGroups(list);
    EXPECT_EQ(list.GetSize(), 0);
    // One message comes from SetFunctionalGroup and one from GetFunctionalGroups, which also
    // leaves its list empty.
    EXPECT_EQ(messages.count(kUnconnected), 2);
    EXPECT_EQ(messages.texts().size(), 2u);
}

TEST_F(ChainMolecule, BaseNamesTellTheHostToSupplyThem)
{
    RecordingMessageBox messages;
    // A connected selection, so the call gets past the check and reaches the names.
    select({0, 1});
    Array<CString> list;
    molecule.GetFunctionalGroups(list);
    const std::vector<CString> five = {"you", "need to", "implement", "this", "function,"};
    EXPECT_EQ(names(list), five);
    molecule.SetShowAllGroups(true);
    Array<CString> all;
    molecule.GetFunctionalGroups(all);
    std::vector<CString> six = five;
    six.push_back("show all");
    EXPECT_EQ(names(all), six);
    EXPECT_TRUE(messages.texts().empty());
}

// A host that supplies its own names, told the method and the show-all flag.
class HostMolecule : public CMolecule {
public:
    // Starts at -2, which is neither the -1 of an unset method nor the 3 the test sets, so a hook
    // that was never called can be told apart.
    int seenMethod = -2;
    bool seenShowAll = false;

protected:
    // GetFunctionalGroups calls this hook to obtain the names. Because it is overridden here, none
    // of the base class's own entries appear, not even with show-all set.
    void getFunctionalGroups(int method, Array<CString>& out, bool showAll) override
    {
        seenMethod = method;
        seenShowAll = showAll;
        out.Add("hydroxyl");
    }
};

TEST(CMoleculeGroups, DerivedHostSuppliesTheNames)
{
    HostMolecule molecule;
    molecule.SetCurrentMethod(3);
    molecule.SetShowAllGroups(true);
    Array<CString> list;
    molecule.GetFunctionalGroups(list);
    EXPECT_EQ(names(list), (std::vector<CString>{"hydroxyl"}));
    EXPECT_EQ(molecule.seenMethod, 3);
    EXPECT_TRUE(molecule.seenShowAll);
}

TEST_F(ChainMolecule, DeleteWithNothingSelectedRemovesOnlyEmptyGroups)
{
    molecule.SetAtomsForFuncGroup(1, "full", indices({0, 1}));
    molecule.SetAtomsForFuncGroup(1, "empty", indices({}));
    molecule.SetAtomsForFuncGroup(1, "also full", indices({4}));
    molecule.SetAtomsForFuncGroup(2, "other method", indices({}));
    select({});
    // A group goes when all its atoms are selected, which holds trivially for one without atoms.
    // The empty group of method 2 stays because method 1 is current.
    molecule.DeleteSelectedGroup();
    EXPECT_EQ(groupNames(molecule, 1), (std::vector<CString>{"full", "also full"}));
    EXPECT_EQ(groupNames(molecule, 2), (std::vector<CString>{"other method"}));
}

TEST_F(ChainMolecule, DeleteRemovesEveryCoveredGroupAtOnce)
{
    molecule.SetAtomsForFuncGroup(1, "a", indices({0, 1}));
    molecule.SetAtomsForFuncGroup(1, "b", indices({1, 2, 3}));
    molecule.SetAtomsForFuncGroup(1, "c", indices({2}));
    molecule.SetAtomsForFuncGroup(1, "d", indices({4, 5}));
    select({1, 2, 3, 4});
    // "b" and "c" lie wholly within the selection. "a" also has atom 0 and "d" has atom 5, so both
    // stay.
    molecule.DeleteSelectedGroup();
    EXPECT_EQ(groupNames(molecule, 1), (std::vector<CString>{"a", "d"}));
    EXPECT_EQ(selected(molecule), (std::vector<int>{1, 2, 3, 4}));
}

// Atom positions (logical): index i at (1000 + 100 i, 1000), index 3 at
// (1300, 900). Group rectangles in hit-test form.
TEST_F(ChainMolecule, SelectGroupByPointPicksTheLowestKeyUnderThePoint)
{
    molecule.SetAtomsForFuncGroup(1, "single", indices({0}));      // a point: never picked
    molecule.SetAtomsForFuncGroup(1, "line", indices({0, 1, 2}));  // zero height: never picked
    molecule.SetAtomsForFuncGroup(1, "wide", indices({1, 2, 3, 4}));  // x 1100..1400, y 900..1000
    molecule.SetAtomsForFuncGroup(1, "narrow", indices({2, 3}));      // x 1200..1300, y 900..1000

    struct Case {
        CPoint point;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {CPoint(1250, 950), {1, 2, 3, 4}},  // inside both: the lower key
        {CPoint(1100, 900), {1, 2, 3, 4}},  // left-top corner of wide is inside
        {CPoint(1400, 950), {}},            // right edge is outside
        {CPoint(1250, 1000), {}},           // bottom edge is outside
        {CPoint(1000, 1000), {}},           // on the one-atom group
        {CPoint(5000, 5000), {}},
    };
    for (const Case& c : cases) {
        // Atom 5 is selected before each point, so an empty result shows that a miss clears the
        // old selection and does not leave it.
        select({5});
        molecule.SelectGroupByPoint(c.point);
        EXPECT_EQ(selected(molecule), c.expected) << c.point.x << "," << c.point.y;
        // The count must follow the flags, both when a group is picked and when the selection is
        // cleared.
        EXPECT_EQ(molecule.GetNumSelectedAtoms(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(ChainMolecule, AvailabilityLooksAtTheCurrentMethodOnly)
{
    molecule.SetAtomsForFuncGroup(1, "a", indices({1, 2}));
    molecule.SetAtomsForFuncGroup(2, "b", indices({4}));
    struct Case {
        std::vector<int> selection;
        bool available;
    };
    const Case cases[] = {
        {{}, true},
        {{0, 3, 4}, true},      // atom 4 is grouped under another method
        {{0, 2, 3}, false},     // one grouped atom is enough
        {{1}, false},
    };
    for (const Case& c : cases) {
        // The cases hold vectors, which select does not accept, so its steps are repeated here.
        molecule.ClearAllAtomSelections();
        for (int i : c.selection) {
            molecule.SetAtomSelection(i, true);
        }
        EXPECT_EQ(molecule.AreSelectedAtomsAvailable(), c.available) << c.selection.size();
    }
}

// The host may store any index, and groups outlive re-reading: indices
// outside the atom list are skipped everywhere they would be positions.
TEST_F(ChainMolecule, IndicesOutsideTheAtomListAreSkipped)
{
    // Valid indices are 0 to 5, so 6 is the first one past the end.
    molecule.SetAtomsForFuncGroup(1, "stale", indices({6, -1, 1000}));
    molecule.SetAtomsForFuncGroup(1, "mixed", indices({1, 2, 3, 60}));
    molecule.SetAtomsForFuncGroup(1, "free", indices({5}));

    select({});
    EXPECT_TRUE(molecule.AreSelectedAtomsAvailable());
    select({4, 5});
    // Atom 5 belongs to "free", and one grouped atom is enough.
    EXPECT_FALSE(molecule.AreSelectedAtomsAvailable());
    select({0, 4});
    EXPECT_TRUE(molecule.AreSelectedAtomsAvailable());

    // A stale index would add the point (0, 0) to the rectangle.
    molecule.SelectGroupByPoint(CPoint(500, 500));
    // If index 60 counted as (0, 0), "mixed" would span 0..1300 by 0..1000 and contain the point
    // (500, 500).
    EXPECT_TRUE(selected(molecule).empty());
    molecule.SelectGroupByPoint(CPoint(1150, 950));
    // The atoms of "mixed" that exist span 1100..1300 by 900..1000, which contains (1150, 950).
    // Only those three are selected.
    EXPECT_EQ(selected(molecule), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 3);

    // "mixed" is covered by its atoms inside the list; "stale" by none.
    molecule.DeleteSelectedGroup();
    // "stale" has no atom in the list, so it counts as covered just as an empty group does.
    EXPECT_EQ(groupNames(molecule, 1), (std::vector<CString>{"free"}));
}

// The fields of a V2000 molfile stand in fixed columns, so the spacing matters. The fourth line
// gives 6 atoms and 5 bonds, and the bond lines number atoms from 1.
const char kSixAtoms[] =
    "six\n  test\n\n  6  5  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    3.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    4.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    5.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\n  3  4  1  0\n  4  5  1  0\n  5  6  1  0\nM  END\n";

const char kTwoAtoms[] =
    "two\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.0000    1.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\nM  END\n";

TEST(CMoleculeGroups, GroupsSurviveReadingASmallerMolecule)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(CString(kSixAtoms)));
    ASSERT_EQ(molecule.GetNumAtoms(), 6);
    molecule.AddNewMethod(1, "one");
    molecule.SetCurrentMethod(1);
    molecule.SetAtomSelection(3, true);
    molecule.SetAtomSelection(4, true);
    molecule.SetAtomSelection(5, true);
    molecule.SetFunctionalGroup("tail");                               // {3, 4, 5}
    molecule.SetAtomsForFuncGroup(1, "head", indices({0, 1, 4}));

    // Reading again replaces the atoms and resets the current method and the selection, but keeps
    // the groups with the indices they had.
    ASSERT_TRUE(molecule.ParseLines(CString(kTwoAtoms)));
    ASSERT_EQ(molecule.GetNumAtoms(), 2);
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
    EXPECT_EQ(groupNames(molecule, 1), (std::vector<CString>{"tail", "head"}));
    molecule.SetCurrentMethod(1);
    // Sets up the mapping from atom positions to points, which the two coordinate lookups and the
    // hit test below depend on.
    T::setBoundingRatio(molecule, CRect(0, 0, 10000, -10000));

    molecule.SetAtomSelection(1, true);
    EXPECT_FALSE(molecule.AreSelectedAtomsAvailable());  // "head" holds atom 1
    const CPoint a = T::getAtomCoords(molecule, 0);
    const CPoint b = T::getAtomCoords(molecule, 1);
    // The two atoms differ in x and in y, so their rectangle has an area and the midpoint lies
    // inside it. "tail" has the lower key but no atom left, so "head" is picked.
    molecule.SelectGroupByPoint(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
    EXPECT_EQ(selected(molecule), (std::vector<int>{0, 1}));

    // "tail" has no atom left and is covered, "head" is covered by 0 and 1.
    molecule.DeleteSelectedGroup();
    EXPECT_TRUE(groupNames(molecule, 1).empty());
    // Keys still count the removed groups.
    molecule.SetAtomsForFuncGroup(1, "next", indices({0}));
    // "tail" and "head" used keys 0 and 1, so the next key is 2 even though the list was empty.
    EXPECT_EQ(T::groupKey(molecule, 1, 0), 2);
}

TEST(CMoleculeGroups, CopyTakesMethodsGroupsAndCurrentMethodButNotTheText)
{
    CMolecule first;
    ASSERT_TRUE(first.ParseLines(CString(kSixAtoms)));
    first.AddNewMethod(3, "three");
    first.AddNewMethod(1, "one");
    first.SetCurrentMethod(3);
    first.SetShowAllGroups(true);
    first.SetAtomsForFuncGroup(3, "ring", indices({0, 1}));
    first.SetAtomsForFuncGroup(3, "gone", indices({2}));
    first.SetAtomsForFuncGroup(1, "chain", indices({4, 5}));
    first.SetAtomSelection(2, true);
    // Atom 2 stays selected after the deletion, which is why the copy below reports one selected
    // atom.
    first.DeleteSelectedGroup();  // removes "gone"

    CMolecule copy(first);
    EXPECT_EQ(copy.GetNumAtoms(), 6);
    EXPECT_EQ(copy.GetCurrentMethod(), 3);
    // The show-all flag was set on the original and is not carried over.
    EXPECT_FALSE(copy.IsShowingAllGroups());
    ASSERT_EQ(copy.GetNumMethods(), 2);
    EXPECT_EQ(copy.GetMethodIdAt(0), 1);
    // Methods are reported by ascending id, so position 1 is id 3 although it was added first.
    EXPECT_EQ(copy.GetMethodNameAt(1), CString("three"));
    EXPECT_EQ(groupNames(copy, 3), (std::vector<CString>{"ring"}));
    EXPECT_EQ(groupNames(copy, 1), (std::vector<CString>{"chain"}));
    Array<int> atoms;
    copy.GetAtomsForFuncGroup(1, 0, atoms);
    ASSERT_EQ(atoms.GetSize(), 2);
    EXPECT_EQ(atoms[1], 5);
    // "chain" was the third group stored but is the first under method 1. Keys are counted per
    // method, so it has the first colour.
    EXPECT_EQ(T::groupColor(copy, 1, 0), RGB(255, 0, 128));
    EXPECT_EQ(copy.GetNumSelectedAtoms(), 1);
    EXPECT_TRUE(copy.GetMolfileString().IsEmpty());

    // The copy is independent of the original.
    copy.SetAtomsForFuncGroup(3, "extra", indices({}));
    EXPECT_EQ(groupNames(first, 3), (std::vector<CString>{"ring"}));

    copy.SetCurrentMethod(1);
    // Assignment replaces the groups and the current method, while the target keeps its own
    // molfile text and its show-all flag, as the checks below show.
    first = copy;
    EXPECT_EQ(first.GetCurrentMethod(), 1);
    EXPECT_EQ(groupNames(first, 3), (std::vector<CString>{"ring", "extra"}));
    EXPECT_EQ(first.GetMolfileString(), CString(kSixAtoms));
    EXPECT_TRUE(first.IsShowingAllGroups());
}

}  // namespace
