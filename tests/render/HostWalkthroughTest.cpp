// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "platform/RecordingDC.h"
#include "tests/support/MolfileBuilder.h"

namespace {

using namespace drawing_test;
using kelvane::test::molfileText;

// A host's molecule: it names the groups that fit a selection.
class HostMolecule : public CMolecule {
public:
    int asked = 0;

protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override
    {
        ++asked;
        if (method == 10 && GetNumSelectedAtoms() == 3) {
            names.Add("carboxyl");
        }
        if (showAll) {
            names.Add("alkyl");
        }
    }
};

// Acetic acid: methyl, carboxyl carbon, carbonyl oxygen above, hydroxyl right.
const CString kAceticAcid = molfileText({{"C", 0.0, 0.0}, {"C", 1.299, 0.75}, {"O", 1.299, 2.25}, {"O", 2.598, 0.0}},
                                    {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}});

// The drawn position of each end of the first line of a bond, in the order
// the bonds were drawn: single bonds are drawn from atom to atom.
CPoint lineEnd(const RecordingDC& dc, int line, int end)
{
    const RecordedCall call = dc.callsNamed("Polyline")[static_cast<std::size_t>(line)];
    return CPoint(call.args[2 * end], call.args[2 * end + 1]);
}

TEST(HostWalkthrough, GroupsNumbersAndStorageThroughThePublicInterface)
{
    RecordingMessageBox messages;
    HostMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(kAceticAcid));
    molecule.AddNewMethod(10, "IR");
    molecule.AddNewMethod(20, "NMR");
    molecule.SetCurrentMethod(10);
    ASSERT_EQ(molecule.GetNumMethods(), 2);

    RecordingDC dc;
    const CRect drawing(0, 0, 10000, -5000);
    molecule.DrawSelectionsAndGroups(&dc, drawing, 0xFFFFFF);
    // Lines: C1-C2, the two of C2=O3, C2-O4.
    ASSERT_EQ(dc.count("Polyline"), 4);
    const CPoint methyl = lineEnd(dc, 0, 0);
    const CPoint carboxyl = lineEnd(dc, 0, 1);
    const CPoint hydroxyl = lineEnd(dc, 3, 1);

    // Drag a rectangle (hit-test form, top <= bottom) over everything right
    // of the middle of the first bond.
    molecule.SetSelectedRegion(CRect((methyl.x + carboxyl.x) / 2, drawing.bottom, drawing.right, drawing.top));
    ASSERT_EQ(molecule.GetNumSelectedAtoms(), 3);
    EXPECT_FALSE(molecule.GetAtomAt(0).IsSelected());

    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "carboxyl");
    EXPECT_EQ(molecule.asked, 1);

    ASSERT_TRUE(molecule.AreSelectedAtomsAvailable());
    molecule.SetFunctionalGroup(names[0]);
    EXPECT_FALSE(molecule.AreSelectedAtomsAvailable());
    Array<CString> groups;
    molecule.GetFuncGroupsForMethod(10, groups);
    ASSERT_EQ(groups.GetSize(), 1);
    EXPECT_EQ(groups[0], "carboxyl");
    Array<int> atoms;
    molecule.GetAtomsForFuncGroup(10, 0, atoms);
    ASSERT_EQ(atoms.GetSize(), 3);
    EXPECT_EQ(atoms[0], 1);
    EXPECT_EQ(atoms[1], 2);
    EXPECT_EQ(atoms[2], 3);
    Array<CString> otherMethod;
    molecule.GetFuncGroupsForMethod(20, otherMethod);
    EXPECT_EQ(otherMethod.GetSize(), 0);

    // The new group is drawn: three discs in the first group colour, its
    // three bonds again and its name.
    dc.clear();
    molecule.DrawSelectionsAndGroups(&dc, drawing, 0xFFFFFF);
    const std::vector<RecordedCall> discs = dc.callsNamed("Ellipse");
    ASSERT_EQ(discs.size(), 3u);
    EXPECT_EQ(discs[0].brush.lbColor, CMolecule::s_groupColors[0]);
    EXPECT_EQ(dc.count("Polyline"), 4 + 3);
    EXPECT_EQ(dc.count("Rectangle"), 3);
    EXPECT_EQ(dc.drawnTexts().back(), "carboxyl");

    // Renumber by clicking the drawn atoms: the hydroxyl becomes 1, the
    // methyl takes its old number 4.
    molecule.SetAtomNumber(hydroxyl, 1);
    molecule.SetAtomNumber(carboxyl, 2);
    EXPECT_EQ(molecule.GetAtomAt(3).GetUserNumber(), 1);
    EXPECT_EQ(molecule.GetAtomAt(0).GetUserNumber(), 4);
    int number = 4;
    molecule.MolToUser(number);
    EXPECT_EQ(number, 1);
    dc.clear();
    molecule.DrawWithNumbers(&dc, drawing, 0xFFFFFF);
    EXPECT_EQ(dc.drawnTexts(), (std::vector<std::string>{"4", "2", "3", "1"}));

    // Store and read back into a second molecule.
    const CString stored = molecule.GetCompressedMolfileString();
    EXPECT_FALSE(stored.IsEmpty());
    EXPECT_NE(stored, kAceticAcid);
    HostMolecule second;
    second.ParseCompressedString(stored, true);
    ASSERT_EQ(second.GetNumAtoms(), 4);
    ASSERT_EQ(second.GetNumBonds(), 3);
    EXPECT_EQ(second.GetMolfileString(), kAceticAcid);
    EXPECT_EQ(second.GetFormula(), molecule.GetFormula());
    EXPECT_EQ(second.GetBondAt(1).GetOrder(), 2);
    RecordingDC again;
    second.Draw(&again, drawing, 0xFFFFFF);
    molecule.ClearAllAtomSelections();
    dc.clear();
    molecule.Draw(&dc, drawing, 0xFFFFFF);
    EXPECT_EQ(again.callsNamed("Polyline").size(), dc.callsNamed("Polyline").size());
    EXPECT_EQ(again.drawnTexts(), dc.drawnTexts());
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
