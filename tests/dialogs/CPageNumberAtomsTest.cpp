// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DialogFixtures.h"
#include "dialogs/CDialogGroupAndNumber.h"
#include "qt/CPropertyPage.h"

namespace {

// Drives the atom numbering page inside its modal sheet and checks the atoms' user numbers and the
// field with the next number. run() opens the sheet, hands control to the test's function from
// within the modal loop and then presses Cancel. Ethanol's three atoms start as {1, 2, 3}, and
// giving an atom a number is a swap: the atom that held the number takes the pressed atom's old
// one. The numbers therefore stay a permutation of 1 to 3 in these tests, and the next number
// wraps from 3 to 1.
std::vector<int> userNumbers(CMolecule& molecule)
{
    std::vector<int> numbers;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

// The numbering page alone in the sheet; each test works inside its loop
// and ends it with Cancel, which keeps the numbers.
class NumberingPage : public ::testing::Test {
protected:
    void SetUp() override { readEthanol(molecule); }

    // Runs work while the sheet is open. The callback has to be registered before DoModal(), which
    // blocks until Cancel is pressed. m_page and m_canvas refer to parts of the sheet, a local of
    // this method, so the helpers below may be used only inside work.
    void run(std::function<void()> work)
    {
        CDialogGroupAndNumber sheet("Renumber", &molecule, false, true, nullptr, 0);
        DialogDriver::WhenModal([&](QWidget* window) {
            CPropertyPage& page = *sheet.GetActivePage();
            m_page = std::make_unique<DialogDriver>(page);
            m_canvas = static_cast<CMolGroupCanvas*>(page.GetDlgItem(IDC_MOLGROUP_CANVAS));
            // Pictures and hit tests use the layout the sheet settles on.
            DialogDriver::NextTick();
            m_canvas->UpdateWindow();
            work();
            DialogDriver::ClickWidget(DialogDriver::Button(window, "Cancel"));
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    void pressAtom(int index) { m_page->Click(m_page->AtAtom(*m_canvas, molecule, index)); }
    // Reads the text through Qt's property system, so the test need not know the widget's class.
    QString field() const { return m_page->Control(IDC_NUMBER_NEXT)->property("text").toString(); }
    void arrow(bool up) { m_page->Click(m_page->AtArrow(IDC_NUMBER_SPIN, up)); }

    CountingMolecule molecule;
    std::unique_ptr<DialogDriver> m_page;
    CMolGroupCanvas* m_canvas = nullptr;
};

TEST_F(NumberingPage, PressesNumberTheAtomsInOrderAndWrapAround)
{
    run([&] {
        EXPECT_EQ(field(), "1");
        // The presses turn {1, 2, 3} into {3, 2, 1}, then {2, 3, 1}. The last one gives atom 1 the
        // 3 it already has, and the next number wraps to 1.
        for (int atom : {2, 0, 1}) {
            pressAtom(atom);
        }
        EXPECT_EQ(userNumbers(molecule), (std::vector<int>{2, 3, 1}));
        EXPECT_EQ(field(), "1");
    });
    // Checked again after the sheet has closed, because Cancel must not restore the old numbers.
    EXPECT_EQ(userNumbers(molecule), (std::vector<int>{2, 3, 1}));
}

TEST_F(NumberingPage, PressingOneAtomTwiceHandsItsFirstNumberOn)
{
    run([&] {
        // The first press gives {3, 2, 1}: O3 takes 1, and atom 0, which held it, takes O3's 3.
        pressAtom(2);
        pressAtom(2);
        // O3 took 1, then 2; atom C2, which held 2, took O3's 1.
        EXPECT_EQ(userNumbers(molecule), (std::vector<int>{3, 1, 2}));
        EXPECT_EQ(field(), "3");
    });
}

TEST_F(NumberingPage, EmptySpaceNumbersTheNearestAtomAndOutsideOnlyRefreshes)
{
    run([&] {
        const QPoint o3 = m_page->AtAtom(*m_canvas, molecule, 2);
        // The point is 25 pixels right of and below O3, yet O3 still gets the number 1 as the
        // nearest atom.
        m_page->Click(o3 + QPoint(25, 25));
        EXPECT_EQ(userNumbers(molecule), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(field(), "2");
        m_page->Click(m_page->Centre(IDC_NUMBER_NEXT) + QPoint(0, 40));
        EXPECT_EQ(field(), "2");
        EXPECT_EQ(userNumbers(molecule), (std::vector<int>{3, 2, 1}));
    });
}

TEST_F(NumberingPage, ArrowsStepWithWrapAroundAndResetGoesBackToOne)
{
    run([&] {
        // Stepping down from 1 wraps to 3, the atom count, and stepping up from 3 wraps to 1.
        arrow(false);
        EXPECT_EQ(field(), "3");
        arrow(true);
        EXPECT_EQ(field(), "1");
        arrow(true);
        arrow(true);
        EXPECT_EQ(field(), "3");
        // The arrow keys, once a click gave the control the focus.
        m_page->Key(Qt::Key_Up);
        EXPECT_EQ(field(), "1");
        m_page->Key(Qt::Key_Down);
        EXPECT_EQ(field(), "3");
        // Atom 0 takes 3 from O3, giving {3, 2, 1}. Atom 1 then takes 1 from O3, giving {3, 1, 2},
        // and the next number is 2 when Reset is clicked.
        pressAtom(0);
        EXPECT_EQ(field(), "1");
        pressAtom(1);
        m_page->ClickControl(IDC_NUMBER_RESET);
        EXPECT_EQ(field(), "1");
        // Reset changes the next number and leaves the numbers already given.
        EXPECT_EQ(userNumbers(molecule), (std::vector<int>{3, 1, 2}));
    });
}

}  // namespace
