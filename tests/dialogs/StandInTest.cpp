// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "dialogs/KelvaneResources.h"
#include "dialogs/ResourceIds.h"
#include "platform/MessageBox.h"
#include "qt/CButton.h"
#include "qt/CDialog.h"
#include "qt/CListCtrl.h"
#include "qt/CSpinButtonCtrl.h"
#include "qt/ExtensionModule.h"
#include "qt/QtMessageBox.h"
#include "qt/QtText.h"

namespace {

// Checks the dialog, control, timer and message box classes by driving the Qt windows behind them.
// registerControlsTemplate publishes one template, ControlsDialog is created from it, QTest sends
// clicks and keys to its window, and the message map routes what results to handlers that append
// to vectors the tests compare. The resource handle is shared by the whole process, so it must be
// set before a dialog is created and is cleared again when a test is done with its dialog. The
// message box and text tests at the end use neither the template nor the dialog.
constexpr UINT kControlsTemplate = 901;
constexpr int kPress = 910;
constexpr int kRadioA = 911;
constexpr int kRadioB = 912;
constexpr int kCheck = 913;
constexpr int kList = 914;
constexpr int kSpin = 915;
constexpr int kFrame = 918;
constexpr int kUnderFrame = 919;
// Fits in 32 bits, so the UINT that OnTimer receives, and the cast in the timer test, keep it
// whole.
constexpr UINT_PTR kTimerId = 592462186;

using item = DialogItemTemplate;

// A dialog of every control kind; the frame stands second to last, over
// everything before it and under the last button.
void registerControlsTemplate()
{
    // Static because AfxSetResourceHandle is given its address, which must stay valid after this
    // function returns. Each later call adds the template to the same module again under the same
    // id.
    static ResourceModule resources;
    DialogTemplate dialog;
    dialog.caption = "Controls";
    // Sizes and positions in a template are dialog units, not pixels, so tests take click points
    // from the finished widgets.
    dialog.cx = 200;
    dialog.cy = 150;
    // Earlier items stack above later ones. The frame covers 2..198 by 2..148, which encloses the
    // other controls, but the one item listed after it, "Last" at 110..150 by 100..114, is the one
    // that lies beneath it. Moving an item across the frame changes what the click-through test
    // proves.
    dialog.items = {
        item(IDOK, ControlClass::Button, "OK", 10, 130, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
        item(IDCANCEL, ControlClass::Button, "Cancel", 60, 130, 40, 14, WS_TABSTOP),
        item(kPress, ControlClass::Button, "Press", 10, 10, 40, 14, WS_TABSTOP),
        item(kRadioA, ControlClass::Button, "A", 60, 10, 20, 15, BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP),
        item(kRadioB, ControlClass::Button, "B", 82, 10, 20, 15, BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP),
        item(kCheck, ControlClass::Button, "Check", 110, 10, 60, 14, BS_AUTOCHECKBOX | WS_TABSTOP),
        item(kList, ControlClass::ListView, "List1", 10, 30, 80, 60, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
        item(kSpin, ControlClass::UpDown, "Spin1", 100, 30, 10, 11, UDS_ARROWKEYS),
        item(IDC_STATIC, ControlClass::Static, "A text long enough to need a second line in its box", 120, 30, 60, 30,
             SS_LEFT),
        item(kFrame, ControlClass::TabControl, "Tab", 2, 2, 196, 146, 0),
        item(kUnderFrame, ControlClass::Button, "Last", 110, 100, 40, 14, WS_TABSTOP),
    };
    resources.AddDialog(kControlsTemplate, dialog);
    // Create and DoModal find the template by id through this handle, so it has to be in place
    // before either runs.
    AfxSetResourceHandle(&resources);
}

// Records what reaches its handlers.
class ControlsDialog : public CDialog {
public:
    // DoModal builds from the id given here, while Create is passed its id by the caller.
    ControlsDialog() : CDialog(kControlsTemplate) {}

    // The virtual call gives the dispatcher the map of the most derived class. The static twin
    // below exists so that a map can name its base map without an object.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap()
    {
        // Static, and declared before the map that refers to it, because the returned pointer is
        // used long after this function has ended.
        static const MessageMapEntry entries[] = {
            onCommand<&ControlsDialog::OnPress>(kPress),
            onCommand<&ControlsDialog::OnRadioA>(kRadioA),
            onCommand<&ControlsDialog::OnRadioB>(kRadioB),
            onCommand<&ControlsDialog::OnCheck>(kCheck),
            onCommand<&ControlsDialog::OnUnderFrame>(kUnderFrame),
            onNotify<&ControlsDialog::OnDeltaposSpin>(UDN_DELTAPOS, kSpin),
            onMessage<&ControlsDialog::OnTimer>(WM_TIMER),
            onMessage<&ControlsDialog::OnDestroy>(WM_DESTROY),
        };
        // Names CDialog's map as the base, where a message without an entry above is looked up
        // next.
        static const MessageMap map(&CDialog::GetThisMessageMap, entries);
        return &map;
    }

    // Ties the members to their controls while the dialog is being created. kPress is left out on
    // purpose of the binding test, which needs a control that no member owns yet.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, kRadioA, m_radioA);
        DDX_Control(exchange, kRadioB, m_radioB);
        DDX_Control(exchange, kCheck, m_check);
        DDX_Control(exchange, kList, m_list);
        DDX_Control(exchange, kSpin, m_spin);
    }

    // The command handlers share one vector, so a single comparison checks which commands came,
    // how often and in what order.
    void OnPress() { m_commands.push_back(kPress); }
    void OnRadioA() { m_commands.push_back(kRadioA); }
    void OnRadioB() { m_commands.push_back(kRadioB); }
    void OnCheck() { m_commands.push_back(kCheck); }
    void OnUnderFrame() { m_commands.push_back(kUnderFrame); }
    // An NMUPDOWN begins with its NMHDR, which is what makes the cast valid for UDN_DELTAPOS. The
    // zero result accepts the step; a nonzero one would stop the position from changing.
    void OnDeltaposSpin(NMHDR* header, LRESULT* result)
    {
        m_deltas.push_back(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
        *result = 0;
    }
    // Logs the id of each tick, so the test can count two timers apart in one vector.
    void OnTimer(UINT id)
    {
        m_timers.push_back(id);
        Default();
    }
    void OnDestroy()
    {
        // Tests read this flag after the window is gone, when GetSafeHwnd can only tell them that
        // it is null.
        m_destroyed = true;
        // The modal test leaves this timer running when it clicks OK, and it is stopped here while
        // the window still exists. Where no such timer runs, KillTimer returns false and the
        // result is ignored.
        KillTimer(kTimerId);
        Default();
    }
    void OnCancel() override
    {
        // Counted before the base class ends the dialog, so the number tells whether a way of
        // closing came through here at all.
        ++m_cancels;
        CDialog::OnCancel();
    }

    // Valid only while the dialog has a window: after destruction GetSafeHwnd is null and is
    // dereferenced here.
    QWindow* window() const { return GetSafeHwnd()->windowHandle(); }
    // The id must belong to the template, since GetDlgItem gives null for an unknown one.
    QWidget* widget(int id) const { return GetDlgItem(id)->GetSafeHwnd(); }
    // The centre of control id in the window's coordinates.
    QPoint centreOf(int id) const { return widget(id)->geometry().center(); }

    // The control members have no window until DoDataExchange has run during creation.
    CButton m_radioA;
    CButton m_radioB;
    CButton m_check;
    CListCtrl m_list;
    CSpinButtonCtrl m_spin;
    std::vector<int> m_commands;
    std::vector<int> m_deltas;
    std::vector<UINT> m_timers;
    bool m_destroyed = false;
    int m_cancels = 0;
};

// Gives each test its own shown and active dialog. TearDown runs before the fixture is destroyed,
// so the dialog member is destroyed after the resource handle has been cleared.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerControlsTemplate();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use the
        // window and the bound members without checking them.
        ASSERT_TRUE(m_dialog.Create(kControlsTemplate));
        // Synthetic clicks go to the native window, which has to be on screen before its layout
        // and hit testing can be relied on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.window()));
        // Keys go to the active window (a real display may need a moment).
        m_dialog.GetSafeHwnd()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.window()));
    }
    void TearDown() override { AfxSetResourceHandle(nullptr); }

    // Sends the click to the window and not to a widget, so Qt itself picks the receiver at that
    // point. A control hidden under something that takes the mouse would miss the click, which is
    // what the frame test relies on.
    void clickAt(QPoint point) { QTest::mouseClick(m_dialog.window(), Qt::LeftButton, {}, point); }

    ControlsDialog m_dialog;
};

TEST_F(StandInTest, CommandsComeFromClicksAndNeverFromSettingTheState)
{
    clickAt(m_dialog.centreOf(kPress));
    clickAt(m_dialog.centreOf(kCheck));
    // The click has just checked the box, so this call and the next one both really change a
    // state. Commands tied to state changes and not to clicks would add two more entries to the
    // vector.
    m_dialog.m_check.SetCheck(BST_UNCHECKED);
    m_dialog.m_radioA.SetCheck(BST_CHECKED);
    EXPECT_EQ(m_dialog.m_commands, (std::vector<int>{kPress, kCheck}));
}

TEST_F(StandInTest, TheFrameAndStaticTextsLetClicksThroughToTheButtonsUnderThem)
{
    // childAt passes over widgets that are transparent to the mouse, so getting the button here
    // means the frame above it is one of them.
    QWidget* top = m_dialog.GetSafeHwnd()->childAt(m_dialog.centreOf(kUnderFrame));
    EXPECT_EQ(top, m_dialog.widget(kUnderFrame));
    clickAt(m_dialog.centreOf(kUnderFrame));
    clickAt(m_dialog.centreOf(kPress));
    EXPECT_EQ(m_dialog.m_commands, (std::vector<int>{kUnderFrame, kPress}));
    EXPECT_TRUE(static_cast<QLabel*>(m_dialog.GetSafeHwnd()->findChild<QLabel*>())->wordWrap());
}

TEST_F(StandInTest, AutomaticRadioButtonsStayExclusive)
{
    clickAt(m_dialog.centreOf(kRadioA));
    EXPECT_EQ(m_dialog.m_radioA.GetCheck(), BST_CHECKED);
    clickAt(m_dialog.centreOf(kRadioB));
    EXPECT_EQ(m_dialog.m_radioA.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(m_dialog.m_radioB.GetCheck(), BST_CHECKED);
    clickAt(m_dialog.centreOf(kRadioB));
    // BS_AUTORADIOBUTTON never unchecks itself on a click, unlike a plain checkable button outside
    // a group.
    EXPECT_EQ(m_dialog.m_radioB.GetCheck(), BST_CHECKED) << "a click on the checked one keeps it checked";
    // Set by message, both may show: only clicks keep the pair exclusive.
    m_dialog.m_radioA.SetCheck(BST_CHECKED);
    // B is still checked from the clicks at this point, because setting A by message leaves its
    // neighbour alone.
    m_dialog.m_radioB.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(m_dialog.m_radioA.GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_dialog.m_radioB.GetCheck(), BST_UNCHECKED);
    // Three clicks give three entries: the second click on B changes no state but still sends its
    // command, and the SetCheck calls add nothing.
    EXPECT_EQ(m_dialog.m_commands, (std::vector<int>{kRadioA, kRadioB, kRadioB}));
}

TEST_F(StandInTest, CheckBoxReportsTheIndeterminateState)
{
    // Clicks on a BS_AUTOCHECKBOX switch between two states, so the third one is set by message.
    m_dialog.m_check.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(m_dialog.m_check.GetCheck(), BST_INDETERMINATE);
    // Leaving the third state must work as well: a leftover partial state would be read back here
    // in place of BST_CHECKED.
    m_dialog.m_check.SetCheck(BST_CHECKED);
    EXPECT_EQ(m_dialog.m_check.GetCheck(), BST_CHECKED);
}

TEST_F(StandInTest, ABitmapBecomesTheButtonFace)
{
    CBitmap face;
    ASSERT_TRUE(face.Attach(LoadBitmap(KelvaneResources(), IDB_SELECT_RECT)));
    // SetBitmap returns the handle it replaces, which is null for the first bitmap.
    EXPECT_EQ(m_dialog.m_radioA.SetBitmap(face.GetHandle()), nullptr);
    auto* button = static_cast<QAbstractButton*>(m_dialog.widget(kRadioA));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(24, 25));
    // Takes the bitmap off the button and gets its handle back. The dialog outlives the local
    // face, so the button should not go on holding the handle when the test ends.
    EXPECT_EQ(m_dialog.m_radioA.SetBitmap(nullptr), face.GetHandle());
}

// A push-like radio shows that it is checked over its whole face, not only in
// its frame, while the bitmap's drawing stays as it is.
TEST_F(StandInTest, ACheckedBitmapButtonLooksPressedIn)
{
    CBitmap face;
    ASSERT_TRUE(face.Attach(LoadBitmap(KelvaneResources(), IDB_SELECT_RECT)));
    m_dialog.m_radioA.SetBitmap(face.GetHandle());
    QWidget* button = m_dialog.widget(kRadioA);
    // Sets the state and paints the button into an image. Converting to RGB32 fixes the alpha at
    // opaque, so pixels compare by colour alone.
    auto grab = [&](int state) {
        m_dialog.m_radioA.SetCheck(state);
        return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage unchecked = grab(BST_UNCHECKED);
    const QImage checked = grab(BST_CHECKED);
    // The loops below use one set of coordinates for both images, so their sizes have to match.
    ASSERT_EQ(checked.size(), unchecked.size());

    // The inner half of the face, well away from any frame.
    const QRect inner(button->width() / 4, button->height() / 4, button->width() / 2, button->height() / 2);
    int differing = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, hence the <= in
    // both loops.
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            // The comparison adds 1 for a differing pixel and 0 for an equal one.
            differing += checked.pixel(x, y) != unchecked.pixel(x, y);
        }
    }
    // More than half of the inner pixels must change. For a button of 40 by 20 the inner part is
    // 20 by 10, so over 100 of its 200 pixels have to differ.
    EXPECT_GT(differing, inner.width() * inner.height() / 2) << "the checked face looks like the unchecked one";

    // The dashed square's black stays black in both states.
    auto blackPixels = [](const QImage& image) {
        // Counts exact black only. qRgb yields an opaque value, which matches what pixel returns
        // for an RGB32 image.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == qRgb(0, 0, 0);
            }
        }
        return count;
    };
    // Without this floor the equality below would also hold for two images with no black at all,
    // such as a face whose bitmap was not drawn.
    EXPECT_GT(blackPixels(unchecked), 20);
    EXPECT_EQ(blackPixels(checked), blackPixels(unchecked));
}

TEST_F(StandInTest, TimersArriveWithTheCallersIdUntilKilled)
{
    constexpr UINT_PTR kPageTimerId = 592434886;
    ASSERT_EQ(m_dialog.SetTimer(kTimerId, 5), kTimerId);
    // A second timer on the same window shows that ids are kept apart and that one timer does not
    // replace the other.
    ASSERT_EQ(m_dialog.SetTimer(kPageTimerId, 5), kPageTimerId);
    // Counts the ticks logged for one id, cast to the width in which OnTimer stored them.
    auto seen = [this](UINT_PTR id) {
        return std::count(m_dialog.m_timers.begin(), m_dialog.m_timers.end(), static_cast<UINT>(id));
    };
    // Two ticks of each timer prove that both repeat. The wait runs the event loop and gives up
    // after 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen(kTimerId) >= 2 && seen(kPageTimerId) >= 2; }, 2000));
    EXPECT_TRUE(m_dialog.KillTimer(kTimerId));
    EXPECT_TRUE(m_dialog.KillTimer(kPageTimerId));
    // Taken after both timers are killed, so a tick that came in before that does not matter.
    const std::size_t count = m_dialog.m_timers.size();
    // 30 ms is six periods of 5 ms, enough for a timer that was still alive to add an entry.
    QTest::qWait(30);
    EXPECT_EQ(m_dialog.m_timers.size(), count);
    // The timer is already gone, and a second kill reports that by returning false.
    EXPECT_FALSE(m_dialog.KillTimer(kTimerId));
    EXPECT_EQ(m_dialog.SetTimer(0, 5), 0u) << "0 is no timer id";
}

TEST_F(StandInTest, ListRowsHitTestUnderTheHeaderAndTheColumnKeepsItsWidth)
{
    CListCtrl& list = m_dialog.m_list;
    // No column has been inserted yet. The result is not checked; what matters is that index 0 can
    // be used afterwards.
    list.DeleteColumn(0);
    EXPECT_EQ(list.InsertColumn(0, "Methods", LVCFMT_LEFT, 100, 0), 0);
    for (int i = 0; i < 3; ++i) {
        // The sum of a char and an int is an int, so it is cast back to make the text "row a",
        // "row b" or "row c".
        const CString name = CString("row ") + CString(static_cast<char>('a' + i));
        EXPECT_EQ(list.InsertItem(i, name), i);
        // The data are 70, 71 and 72, so a value read back identifies its row and cannot be
        // mistaken for the index.
        EXPECT_TRUE(list.SetItemData(i, static_cast<DWORD_PTR>(70 + i)));
    }
    // Lets pending layout finish before widths and row rectangles are read.
    QApplication::processEvents();
    // The header of a QTreeWidget stretches its last section by default, which would give this
    // single column another width than the one asked for.
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    EXPECT_EQ(list.GetColumnHeading(), "Methods");

    auto* tree = static_cast<QTreeWidget*>(list.GetSafeHwnd());
    const QRect second = tree->visualItemRect(tree->topLevelItem(1));
    // visualItemRect is relative to the viewport, which starts below the header, and HitTest takes
    // its point in the same coordinates.
    EXPECT_EQ(list.HitTest(CPoint(second.left() + 2, second.center().y())), 1);
    EXPECT_EQ(list.HitTest(CPoint(2, tree->viewport()->height() - 2)), -1) << "below the last row";
    EXPECT_EQ(list.GetItemText(1, 0), "row b");
    EXPECT_EQ(list.GetItemData(1), 71u);
    // The list has rows 0 to 2. Row 7 gives zero and an empty text instead of a failure.
    EXPECT_EQ(list.GetItemData(7), 0u);
    EXPECT_EQ(list.GetItemText(7, 0), "");

    // A click with no handler of its own gets the list's processing: the row is selected.
    const QPoint inWindow = tree->viewport()->mapTo(m_dialog.GetSafeHwnd(), second.center());
    QTest::mouseClick(m_dialog.window(), Qt::LeftButton, {}, inWindow);
    // A start of -1 begins the search before the first row, so row 0 would be found too.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);

    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(StandInTest, UpDownReportsMinusOneUpAndPlusOneDownAlsoAtTheEnds)
{
    QWidget* spin = m_dialog.widget(kSpin);
    const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // Clicks the arrow of the given direction through the dialog's window, so the press travels
    // the same way as a user's.
    auto clickArrow = [&](Qt::ArrowType type) {
        for (QToolButton* arrow : arrows) {
            if (arrow->arrowType() == type) {
                QTest::mouseClick(m_dialog.window(), Qt::LeftButton, {}, arrow->mapTo(m_dialog.GetSafeHwnd(), arrow->rect().center()));
            }
        }
    };
    int lower = 0;
    int upper = 0;
    // No range was set, so this reads the default, which is reversed: lower 100, upper 0. Up moves
    // towards the upper end and therefore counts down.
    m_dialog.m_spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(m_dialog.m_spin.GetPos(), 0);
    clickArrow(Qt::UpArrow);  // at the end of the range: still reported
    clickArrow(Qt::DownArrow);
    EXPECT_EQ(m_dialog.m_deltas, (std::vector<int>{-1, 1}));
    // The position started at 0, the upper end. Up asked for -1 and was held at 0, then down moved
    // 0 to 1, although both steps were reported.
    EXPECT_EQ(m_dialog.m_spin.GetPos(), 1);

    // The click gave it the focus, so the arrow keys step it too.
    EXPECT_TRUE(spin->hasFocus());
    // The keys are sent to the window, which passes them to the focused control; UDS_ARROWKEYS in
    // the template makes it step on them.
    QTest::keyClick(m_dialog.window(), Qt::Key_Up);
    QTest::keyClick(m_dialog.window(), Qt::Key_Down);
    EXPECT_EQ(m_dialog.m_deltas, (std::vector<int>{-1, 1, -1, 1}));
}

TEST_F(StandInTest, EscapeAndTheCloseBoxGoThroughOnCancel)
{
    QTest::keyClick(m_dialog.window(), Qt::Key_Escape);
    EXPECT_EQ(m_dialog.m_cancels, 1);
    EXPECT_EQ(m_dialog.GetDialogResult(), IDCANCEL);
    // The result is already set, but the window may go only when later events are handled, so the
    // test runs the loop until the handle is null.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_dialog.GetSafeHwnd() == nullptr; }, 2000));
    EXPECT_TRUE(m_dialog.m_destroyed);

    ControlsDialog second;
    ASSERT_TRUE(second.Create(kControlsTemplate));
    // close delivers its event before it returns, so the count can be read on the next line
    // without a wait.
    second.GetSafeHwnd()->close();
    EXPECT_EQ(second.m_cancels, 1);
}

// A list that counts the presses reaching it, then lets the list select.
class CountingList : public CListCtrl {
public:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap()
    {
        // Only the press is mapped. The second press of a double click must therefore arrive as
        // another WM_LBUTTONDOWN to be counted.
        static const MessageMapEntry entries[] = {onMessage<&CountingList::OnLButtonDown>(WM_LBUTTONDOWN)};
        static const MessageMap map(&CListCtrl::GetThisMessageMap, entries);
        return &map;
    }
    void OnLButtonDown(UINT, CPoint point)
    {
        m_presses.push_back(point);
        // Passes the press on to the list's own processing; without it the row would not be
        // selected.
        Default();
    }
    std::vector<CPoint> m_presses;
};

TEST_F(StandInTest, ADoubleClickIsTwoPressesInClientPixels)
{
    CountingList list;
    // A control has one owner at a time, so m_list must let go of the window before the counting
    // list can take it. From here on m_list has no window.
    ASSERT_TRUE(list.SubclassWindow(m_dialog.m_list.Detach()));
    list.InsertColumn(0, "Methods", LVCFMT_LEFT, 100, 0);
    list.InsertItem(0, "only");
    auto* tree = static_cast<QTreeWidget*>(list.GetSafeHwnd());
    const QPoint row = tree->visualItemRect(tree->topLevelItem(0)).center();
    // The row's centre is in viewport coordinates and is mapped to the dialog, because the click
    // goes to the dialog's window.
    QTest::mouseDClick(m_dialog.window(), Qt::LeftButton, {}, tree->viewport()->mapTo(m_dialog.GetSafeHwnd(), row));
    ASSERT_EQ(list.m_presses.size(), 2u);
    // The handler gets the point back in viewport coordinates, which is why it can be handed
    // straight to HitTest below.
    EXPECT_EQ(list.m_presses[1], CPoint(row.x(), row.y()));
    EXPECT_EQ(list.HitTest(list.m_presses[1]), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(StandInTest, BindingTakesAControlOverFromItsStandInButNotFromAnotherOwner)
{
    CWnd* standIn = m_dialog.GetDlgItem(kPress);
    ASSERT_NE(standIn, nullptr);
    CButton press;
    // False means the exchange runs from the members to the controls, the direction used when a
    // dialog is set up.
    CDataExchange exchange(&m_dialog, false);
    DDX_Control(&exchange, kPress, press);
    EXPECT_EQ(press.GetSafeHwnd(), m_dialog.widget(kPress));
    EXPECT_EQ(standIn->GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_dialog.GetDlgItem(kPress), &press);

    CButton second;
    // press already owns the control, so this binding is refused and second stays without a
    // window.
    DDX_Control(&exchange, kPress, second);
    EXPECT_EQ(second.GetSafeHwnd(), nullptr) << "one object per control";
    EXPECT_FALSE(second.SubclassDlgItem(4242, &m_dialog));
}

TEST_F(StandInTest, EnablingAndTextsReachTheWidgets)
{
    CWnd* press = m_dialog.GetDlgItem(kPress);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->GetDlgCtrlID(), kPress);
    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // succeeded.
    EXPECT_EQ(press->EnableWindow(FALSE), FALSE) << "it was enabled";
    EXPECT_FALSE(m_dialog.widget(kPress)->isEnabled());
    EXPECT_EQ(press->EnableWindow(TRUE), TRUE) << "it was disabled";
    // The bytes c3 a9 are one character in UTF-8. GetWindowText must return the same bytes, while
    // Qt must hold the single character.
    press->SetWindowText("Pr\xc3\xa9ss");
    EXPECT_EQ(press->GetWindowText(), "Pr\xc3\xa9ss");
    EXPECT_EQ(static_cast<QAbstractButton*>(m_dialog.widget(kPress))->text(), QString::fromUtf8("Pr\xc3\xa9ss"));
    EXPECT_EQ(m_dialog.GetDlgItem(4242), nullptr);
    EXPECT_EQ(press->GetParent(), &m_dialog);
}

TEST(StandInHost, AQtHostHandsItsOwnWidgetAsTheParent)
{
    registerControlsTemplate();
    QWidget hostWindow;
    CWnd parent;
    // Attach wraps an existing widget, and from then on the widget can be looked up to find this
    // object.
    ASSERT_TRUE(parent.Attach(&hostWindow));
    EXPECT_EQ(CWnd::FromHandlePermanent(&hostWindow), &parent);
    {
        // The inner scope destroys the dialog before the host is detached and before the host
        // widget, its Qt parent, is destroyed.
        ControlsDialog dialog;
        ASSERT_TRUE(dialog.Create(kControlsTemplate, &parent));
        EXPECT_EQ(dialog.GetSafeHwnd()->parentWidget(), &hostWindow);
        EXPECT_EQ(dialog.GetParent(), &parent);
    }
    // Gives the widget back, so the host ends its life under this function's control and the
    // lookup no longer finds a wrapper.
    EXPECT_EQ(parent.Detach(), &hostWindow);
    EXPECT_EQ(CWnd::FromHandlePermanent(&hostWindow), nullptr);
    AfxSetResourceHandle(nullptr);
}

TEST(StandInModal, DoModalDestroysTheWindowBeforeItReturns)
{
    registerControlsTemplate();
    ControlsDialog dialog;
    // Starts as true so that the check below fails if the callback never gets as far as reading
    // the flag.
    bool destroyedInside = true;
    // Queued before DoModal blocks, so it runs inside the dialog's own event loop. The captured
    // references stay valid because DoModal returns only after that.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
        destroyedInside = dialog.m_destroyed;
        // Leaves a timer running at the moment of closing, so the teardown has to cope with one.
        dialog.SetTimer(kTimerId, 5);
        QTest::mouseClick(dialog.window(), Qt::LeftButton, {}, dialog.centreOf(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(destroyedInside);
    EXPECT_TRUE(dialog.m_destroyed);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    AfxSetResourceHandle(nullptr);
}

TEST(StandInModal, AMissingTemplateGivesMinusOne)
{
    // No template has this id, so there is no window to run and DoModal returns at once.
    CDialog dialog(4242);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(StandInMessageBox, ShowsTheTextWithOneOkButton)
{
    QString shown;
    int buttons = 0;
    // The message box blocks its caller, so the inspection is queued first and runs in the box's
    // own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        buttons = static_cast<int>(box->buttons().size());
        // This click is what lets ShowQtMessageBox return.
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ShowQtMessageBox("All or some of the selected atoms \nare already assigned to a group", MB_OK), IDOK);
    EXPECT_EQ(shown, QStringLiteral("All or some of the selected atoms \nare already assigned to a group"));
    EXPECT_EQ(buttons, 1);
}

TEST(StandInMessageBox, TheIconFitsTheKindAndTheCaptionCanNameTheDocument)
{
    struct Case {
        UINT type;
        QMessageBox::Icon icon;
    };
    // The first case has no icon flag and expects the same warning icon as MB_ICONWARNING.
    const Case cases[] = {
        {MB_OK, QMessageBox::Warning},
        {MB_OK | MB_ICONWARNING, QMessageBox::Warning},
        {MB_OK | MB_ICONERROR, QMessageBox::Critical},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information},
        {MB_OK | MB_ICONQUESTION, QMessageBox::Question},
    };
    // The caption outlives a single box, so the previous one is kept and put back at the end of
    // the test.
    const CString before = SetQtMessageBoxCaption("caffeine.mol - kelvane");
    for (const Case& c : cases) {
        // Reset for each case. NoIcon matches none of the expected values, so a callback that did
        // not run makes the case fail.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            caption = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        ShowQtMessageBox("Format error on the .mol file, Number of atom = 0.", c.type);
        EXPECT_EQ(icon, c.icon) << c.type;
        EXPECT_EQ(caption, "caffeine.mol - kelvane");
    }
    // Setting a caption returns the one it replaces, which restores the old state and checks the
    // current one in a single call.
    EXPECT_EQ(SetQtMessageBoxCaption(before), "caffeine.mol - kelvane");
}

TEST(StandInText, WindowTextIsUtf8)
{
    struct Case {
        const char* utf8;
        QString shown;
    };
    // The texts use sequences of one to four bytes, and the last one needs a surrogate pair in a
    // QString. The second literal is split after the first a9 because the following "a" would be
    // read as another hex digit of the escape.
    const Case cases[] = {
        {"Reactivity", QStringLiteral("Reactivity")},
        {"R\xc3\xa9" "activit\xc3\xa9 \xe2\x80\x94 \xc3\xa9lectrophile", QStringLiteral(u"Réactivité — électrophile")},
        {"\xe5\x8f\x8d\xe5\xba\x94\xe6\x80\xa7", QStringLiteral(u"反应性")},
        {"\xd0\xa0\xd0\xb5\xd0\xb0\xd0\xba\xd1\x86\xd0\xb8\xd1\x8f", QStringLiteral(u"Реакция")},
        {"\xf0\x9f\xa7\xaa", QString::fromUcs4(U"\U0001F9EA")},
    };
    for (const Case& c : cases) {
        // Both directions are checked, so a loss in one cannot be hidden by the same loss in the
        // other.
        EXPECT_EQ(toQString(c.utf8), c.shown) << c.utf8;
        EXPECT_EQ(fromQString(c.shown), c.utf8) << c.utf8;
    }
    // In UTF-8 the byte e9 opens a sequence of three bytes, but the text ends there, so one
    // replacement character stands in its place.
    EXPECT_EQ(toQString(CString("caf\xe9")), QStringLiteral(u"caf\uFFFD")) << "a byte that begins no character";
}

}  // namespace
