// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "DialogDriver.h"

#include "dialogs/CDialogMolGroup.h"
#include "groups/FunctionalGroupCatalogue.h"
#include "dialogs/ResourceIds.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/FlatEthanol.h"

// The catalogue offers "alcohol" for C2 and O3 of the flat ethanol.
constexpr const char* kEthanol = kFlatEthanol;

// A host molecule that offers the library's catalogue, a fixed list the
// dialogs' tests know, counting how often it was asked for names.
class CountingMolecule : public CMolecule {
public:
    int asked = 0;
    bool askedShowAll = false;

protected:
    void getFunctionalGroups(int, Array<CString>& names, bool showAll) override
    {
        ++asked;
        askedShowAll = showAll;
        FunctionalGroupCatalogue::ForSelection(*this, names, showAll);
    }
};

// Ethanol with three methods, ids 7, 2 and 9 (listed 2, 7, 9).
inline void readEthanol(CMolecule& molecule)
{
    molecule.ParseLines(kEthanol);
    molecule.AddNewMethod(7, "Reactivity");
    molecule.AddNewMethod(2, "Metabolism");
    molecule.AddNewMethod(9, "Toxicity");
}

inline std::vector<int> selectedAtoms(CMolecule& molecule)
{
    std::vector<int> atoms;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            atoms.push_back(i);
        }
    }
    return atoms;
}

inline std::vector<CString> groupNames(CMolecule& molecule, int method)
{
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(method, names);
    std::vector<CString> result;
    for (int i = 0; i < names.GetSize(); ++i) {
        result.push_back(names[i]);
    }
    return result;
}

// The dialog with its canvas and lists in reach of the tests.
class OpenDialog : public CDialogMolGroup {
public:
    using CDialogMolGroup::CDialogMolGroup;
    using CDialogMolGroup::m_canvas;
    using CDialogMolGroup::m_listFuncGroups;
    using CDialogMolGroup::m_listMethod;
};

// Whether "Delete", "Get Functional Groups" and "Set Functional Group" are enabled.
struct Enabled {
    bool remove;
    bool get;
    bool set;
    bool operator==(const Enabled& o) const { return remove == o.remove && get == o.get && set == o.set; }
};

inline void PrintTo(const Enabled& e, std::ostream* os)
{
    *os << "{delete " << e.remove << ", get " << e.get << ", set " << e.set << "}";
}

class FuncGroupDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        readEthanol(molecule);
        ASSERT_TRUE(dialog.Create(IDD_DIALOG_MOLGROUP));
        dialog.m_canvas.UpdateWindow();
    }
    void TearDown() override { dialog.DestroyWindow(); }

    QPoint atom(int index) { return driver.AtAtom(dialog.m_canvas, molecule, index); }
    // A rubber band around C2 and O3, leaving C1 out.
    void selectC2AndO3()
    {
        const QPoint c1 = atom(0);
        const QPoint c2 = atom(1);
        const QPoint o3 = atom(2);
        driver.Drag(QPoint((c1.x() + c2.x()) / 2, c2.y() - 15), QPoint(o3.x() + 15, o3.y() + 15));
    }
    // "Get Functional Groups" once the timer has enabled it.
    void getGroups()
    {
        DialogDriver::NextTick();
        driver.ClickControl(IDC_MOLGROUP_GETFUNCGROUPS);
    }
    // Inside the rectangle of a group on C2 and O3.
    QPoint insideC2AndO3() { return (atom(1) + atom(2)) / 2; }
    // The first method chosen in the list, and an "alcohol" group on C2 and
    // O3 defined in it behind the dialog's back.
    void chooseFirstMethodWithAlcoholOnC2AndO3()
    {
        driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
        Array<int> group;
        group.Add(1);
        group.Add(2);
        molecule.SetAtomsForFuncGroup(2, "alcohol", group);
    }
    Enabled enabled()
    {
        return {driver.Enabled(IDC_MOLGROUP_DELETE), driver.Enabled(IDC_MOLGROUP_GETFUNCGROUPS),
                driver.Enabled(IDC_MOLGROUP_SETFUNCGROUP)};
    }
    int groupRows() { return dialog.m_listFuncGroups.GetItemCount(); }

    RecordingMessageBox messages;
    CountingMolecule molecule;
    OpenDialog dialog{molecule, nullptr};
    DialogDriver driver{dialog};
};
