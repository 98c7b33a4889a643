// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "dialogs/KelvaneResources.h"
#include "dialogs/ResourceIds.h"
#include "qt/CDialog.h"
#include "qt/CPropertyPage.h"
#include "qt/CPropertySheet.h"
#include "qt/DialogBuilder.h"
#include "qt/QtText.h"

namespace {

// Whether some child of window carries id and stands at rect (pixels).
bool hasControlAt(QWidget* window, int id, const CRect& rect)
{
    // Only direct children are searched, because a widget's geometry is relative to its parent and
    // rect is relative to window.
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant value = child->property(DialogBuilder::kControlId);
        // An unset property converts to 0, so isValid is needed to tell a widget without an id
        // from one with id 0. Id and rectangle are tested together because several controls may
        // share an id such as IDC_STATIC.
        if (value.isValid() && value.toInt() == id &&
            child->geometry() == QRect(rect.left, rect.top, rect.Width(), rect.Height())) {
            return true;
        }
    }
    return false;
}

TEST(Templates, DialogBaseUnitsAreThoseOfTheTemplateFont)
{
    const DialogTemplate* dialog = KelvaneResources()->FindDialog(IDD_DIALOG_MOLGROUP);
    ASSERT_NE(dialog, nullptr);
    const DialogBuilder builder(*dialog);
    EXPECT_EQ(builder.font().family(), QStringLiteral("Liberation Sans"));
    // Four horizontal dialog units make one baseX and eight vertical ones make one baseY. With 6
    // and 13, a control 40 units wide and 16 high becomes 60 by 26 pixels.
    EXPECT_EQ(builder.baseX(), 6);
    EXPECT_EQ(builder.baseY(), 13);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Averages the advance over the 52 letters. A substituted font whose letters were wider or
    // narrower by more than 0.1 pixel would fail here before it clipped texts elsewhere.
    EXPECT_NEAR(QFontMetricsF(builder.font()).horizontalAdvance(letters) / letters.size(), builder.baseX(), 0.1)
        << "the realised face is as wide as the base units the templates were drawn in";
}

TEST(Templates, EveryControlStandsAtItsTemplateRectangleInBaseUnits)
{
    for (UINT id : {IDD_PAGE_FUNCGROUP, IDD_DIALOG_MOLGROUP, IDD_PAGE_NUMBERATOMS}) {
        SCOPED_TRACE(id);
        const DialogTemplate* dialog = KelvaneResources()->FindDialog(id);
        ASSERT_NE(dialog, nullptr);
        CDialog window(id);
        ASSERT_TRUE(window.Create(id));
        // Starts as the template's size in dialog units and is converted to pixels in place by
        // MapDialogRect.
        CRect client(0, 0, dialog->cx, dialog->cy);
        window.MapDialogRect(&client);
        EXPECT_EQ(window.GetSafeHwnd()->size(), QSize(client.Width(), client.Height()));
        for (const DialogItemTemplate& item : dialog->items) {
            SCOPED_TRACE(item.id);
            // CRect takes the right and bottom edges, so the size is added to the position before
            // the conversion.
            CRect expected(item.x, item.y, item.x + item.cx, item.y + item.cy);
            window.MapDialogRect(&expected);
            EXPECT_TRUE(hasControlAt(window.GetSafeHwnd(), item.id, expected));
        }
        window.DestroyWindow();
    }
}

TEST(Templates, EveryStaticTextLaysOutInTheLinesItsBoxHolds)
{
    for (UINT id : {IDD_PAGE_FUNCGROUP, IDD_DIALOG_MOLGROUP, IDD_PAGE_NUMBERATOMS}) {
        SCOPED_TRACE(id);
        CDialog window(id);
        ASSERT_TRUE(window.Create(id));
        for (const QLabel* label : window.GetSafeHwnd()->findChildren<QLabel*>()) {
            // A label without text has no lines to measure.
            if (label->text().trimmed().isEmpty()) {
                continue;  // the canvas
            }
            SCOPED_TRACE(label->text().toStdString());
            // Compares the height the text needs when wrapped at the box's width with the height
            // the box has.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the last line is clipped";
        }
        window.DestroyWindow();
    }
}

TEST(Templates, TheFirstControlOfATemplateIsOnTop)
{
    CDialog window(IDD_DIALOG_MOLGROUP);
    ASSERT_TRUE(window.Create(IDD_DIALOG_MOLGROUP));
    // OK lies inside the frame 13521 and stands above it; the "Test" button
    // after the frame is still reachable because the frame lets the mouse through.
    QWidget* ok = window.GetDlgItem(IDOK)->GetSafeHwnd();
    QWidget* test = window.GetDlgItem(IDC_MOLGROUP_TEST)->GetSafeHwnd();
    EXPECT_EQ(window.GetSafeHwnd()->childAt(ok->geometry().center()), ok);
    EXPECT_EQ(window.GetSafeHwnd()->childAt(test->geometry().center()), test);
    // childAt gives null when no child takes the mouse at that point, so a press on the canvas
    // reaches the dialog itself.
    EXPECT_EQ(window.GetSafeHwnd()->childAt(window.GetDlgItem(IDC_MOLGROUP_CANVAS)->GetSafeHwnd()->geometry().center()),
              nullptr)
        << "the canvas lets the mouse through to its owner";
}

// A page that remembers what reached it.
class RecordingPage : public CPropertyPage {
public:
    explicit RecordingPage(UINT id) : CPropertyPage(id) {}

    BOOL OnInitDialog() override
    {
        // Counts how often the page's window is set up: 0 means it was never made, and more than 1
        // would mean it was rebuilt.
        ++initialised;
        return CPropertyPage::OnInitDialog();
    }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }

    int initialised = 0;
    int oks = 0;
    int cancels = 0;
};

// Returns null when the sheet has no button box or the box lacks that button, which is how the
// tests see whether Apply is there. The sheet must already have its window.
QPushButton* sheetButton(CPropertySheet& sheet, QDialogButtonBox::StandardButton which)
{
    auto* box = sheet.GetSafeHwnd()->findChild<QDialogButtonBox*>();
    return box != nullptr ? box->button(which) : nullptr;
}

TEST(PropertySheet, TabsAreThePageCaptionsAndAPageIsMadeWhenItsTabIsShown)
{
    RecordingPage groups(IDD_PAGE_FUNCGROUP);
    RecordingPage numbering(IDD_PAGE_NUMBERATOMS);
    // The last argument is the index of the page shown first, so "numbering" opens and "groups"
    // stays unmade.
    CPropertySheet sheet("Hello", nullptr, 1);
    // Set before Create, since the flag decides which buttons the sheet is given.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&groups);
    sheet.AddPage(&numbering);
    ASSERT_TRUE(sheet.Create());
    // Both captions are known although only one page has a window, so a label cannot depend on its
    // page having been created.
    EXPECT_EQ(sheet.GetTabLabels(), (std::vector<CString>{"Select Functional Groups", "Change Atom Numbering"}));
    EXPECT_EQ(sheet.GetWindowText(), "Hello");
    EXPECT_EQ(groups.initialised, 0) << "the first tab was never shown";
    EXPECT_EQ(numbering.initialised, 1);
    EXPECT_TRUE(numbering.GetSafeHwnd()->isEnabled()) << "the page template's disabled style is dropped";
    EXPECT_EQ(sheetButton(sheet, QDialogButtonBox::Apply), nullptr);
    ASSERT_NE(sheetButton(sheet, QDialogButtonBox::Ok), nullptr);
    ASSERT_NE(sheetButton(sheet, QDialogButtonBox::Cancel), nullptr);

    // OK reaches only the page that was shown.
    sheetButton(sheet, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(numbering.oks, 1);
    EXPECT_EQ(groups.oks, 0);
    EXPECT_EQ(sheet.GetSheetResult(), IDOK);
}

TEST(PropertySheet, CancelReachesEveryPageShownAndSwitchingTabsKeepsThePages)
{
    RecordingPage groups(IDD_PAGE_FUNCGROUP);
    RecordingPage numbering(IDD_PAGE_NUMBERATOMS);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&groups);
    sheet.AddPage(&numbering);
    ASSERT_TRUE(sheet.Create());
    // This sheet does not set PSH_NOAPPLYNOW, so it keeps the Apply button that the test above has
    // removed.
    EXPECT_NE(sheetButton(sheet, QDialogButtonBox::Apply), nullptr);
    // Page 0 was made by Create. This makes page 1, and going back must show the first page again
    // without a second OnInitDialog.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(groups.initialised, 1);
    EXPECT_EQ(numbering.initialised, 1);
    sheetButton(sheet, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(groups.cancels, 1);
    EXPECT_EQ(numbering.cancels, 1);
    EXPECT_EQ(sheet.GetSheetResult(), IDCANCEL);
}

TEST(PropertySheet, WithoutPagesDoModalGivesMinusOne)
{
    CPropertySheet sheet("Empty");
    EXPECT_EQ(sheet.DoModal(), -1);
}

TEST(PropertySheet, DoModalDestroysThePagesBeforeItReturns)
{
    RecordingPage numbering(IDD_PAGE_NUMBERATOMS);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&numbering);
    // Queued ahead of DoModal, which blocks until the click on OK ends its loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.GetSafeHwnd()->windowHandle()));
        sheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The page object outlives the sheet here, and only its window has to be gone.
    EXPECT_EQ(numbering.GetSafeHwnd(), nullptr);
    EXPECT_EQ(numbering.oks, 1);
}

}  // namespace
