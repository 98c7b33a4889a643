// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CListCtrl.h"

#include <algorithm>

#include <QHeaderView>
#include <QTreeWidget>

#include "qt/QtText.h"
#include "qt/ReportList.h"

namespace kelvane {

namespace {

// Drives a one-column QTreeWidget through list-view calls. Calls that add or remove rows and
// columns pack their arguments into a message, and WindowProc carries it out on the widget;
// SetItem and the queries go to the widget directly. Those direct calls cast the window handle
// each time, so without a tree widget they report failure or an empty result. Item data sits in
// column 0 under one role, which insertion, SetItem and GetItemData must share.
constexpr int kItemDataRole = Qt::UserRole;

// Gives null for a null list or an index outside the rows, so callers can pass an unchecked cast
// and index: with 3 rows, 0 to 2 give an item, -1 and 3 give null.
QTreeWidgetItem* row(QTreeWidget* list, int index)
{
    return list != nullptr && index >= 0 && index < list->topLevelItemCount() ? list->topLevelItem(index) : nullptr;
}

}  // namespace

BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

BOOL CListCtrl::DeleteColumn(int column)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem)
{
    // The description and its heading are only borrowed for the call; the handler copies what it
    // needs before SendMessage returns.
    LVCOLUMN description;
    description.mask = LVCF_TEXT | LVCF_FMT;
    description.fmt = format;
    description.pszText = heading;
    // A width of -1 means none was given: the mask bit stays clear and the handler leaves the
    // section's width alone.
    if (width != -1) {
        description.mask |= LVCF_WIDTH;
        description.cx = width;
    }
    if (subItem != -1) {
        description.mask |= LVCF_SUBITEM;
        description.iSubItem = subItem;
    }
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&description)));
}

int CListCtrl::InsertItem(int index, const char* text)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = text;
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItem(const LVITEM* item)
{
    QTreeWidgetItem* target = item != nullptr && item->iSubItem == 0
                                  ? row(qobject_cast<QTreeWidget*>(GetSafeHwnd()), item->iItem)
                                  : nullptr;
    if (target == nullptr) {
        return FALSE;
    }
    // Only fields named in the mask change. A null text with LVIF_TEXT set empties the row's text,
    // while SetItemData sets LVIF_PARAM alone and so leaves the text as it was.
    if (item->mask & LVIF_TEXT) {
        target->setText(0, toQString(CString(item->pszText != nullptr ? item->pszText : "")));
    }
    // Stored as an unsigned 64-bit value so that a pointer-sized number comes back whole through
    // toULongLong in GetItemData.
    if (item->mask & LVIF_PARAM) {
        target->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(item->lParam)));
    }
    return TRUE;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

int CListCtrl::GetItemCount() const
{
    const auto* list = qobject_cast<const QTreeWidget*>(GetSafeHwnd());
    return list != nullptr ? list->topLevelItemCount() : 0;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(GetSafeHwnd());
    QTreeWidgetItem* item = list != nullptr ? list->itemAt(QPoint(point.x, point.y)) : nullptr;
    // A point that hits no row gives -1, which also selects LVHT_NOWHERE below.
    const int index = item != nullptr ? list->indexOfTopLevelItem(item) : -1;
    if (flags != nullptr) {
        *flags = index >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
    }
    return index;
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    QTreeWidgetItem* item = subItem == 0 ? row(qobject_cast<QTreeWidget*>(GetSafeHwnd()), index) : nullptr;
    return item != nullptr ? fromQString(item->text(0)) : CString();
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    QTreeWidgetItem* item = row(qobject_cast<QTreeWidget*>(GetSafeHwnd()), index);
    // A row that was never given data holds an invalid QVariant, which converts to 0, so 0 does
    // not prove that the row is missing.
    return item != nullptr ? static_cast<DWORD_PTR>(item->data(0, kItemDataRole).toULongLong()) : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    auto* list = qobject_cast<QTreeWidget*>(GetSafeHwnd());
    if (list == nullptr || !(flags & LVNI_SELECTED)) {
        return -1;
    }
    // The search begins one past start, so passing each result back in visits the selected rows in
    // order until -1. A start of -1 begins at row 0, and max keeps anything lower from becoming a
    // negative index.
    for (int i = std::max(start + 1, 0); i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

CString CListCtrl::GetColumnHeading() const
{
    const auto* list = qobject_cast<const QTreeWidget*>(GetSafeHwnd());
    return list != nullptr && list->columnCount() > 0 ? fromQString(list->headerItem()->text(0)) : CString();
}

int CListCtrl::GetColumnWidth(int column) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(GetSafeHwnd());
    return list != nullptr && column >= 0 && column < list->columnCount() ? list->header()->sectionSize(column) : 0;
}

LRESULT CListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* list = qobject_cast<QTreeWidget*>(GetSafeHwnd());
    if (list == nullptr) {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case LVM_DELETEALLITEMS:
        list->clear();
        return TRUE;
    case LVM_DELETECOLUMN:
        // Column 0 is the only one handled; another index, or a list with no column, is refused
        // before any row is touched.
        if (wParam != 0 || list->columnCount() == 0) {
            return FALSE;
        }
        list->clear();
        list->setColumnCount(0);
        return TRUE;
    case LVM_INSERTCOLUMN: {
        const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
        // Insertion works only while the list has no column, so a second one returns -1 until
        // LVM_DELETECOLUMN has set the count back to 0.
        if (wParam != 0 || column == nullptr || list->columnCount() != 0) {
            return -1;
        }
        list->setColumnCount(1);
        const bool named = (column->mask & LVCF_TEXT) && column->pszText != nullptr;
        list->setHeaderLabels({toQString(CString(named ? column->pszText : ""))});
        list->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        if (column->mask & LVCF_WIDTH) {
            // A ReportList is given the width through its own method; another tree widget has its
            // header section resized directly.
            if (auto* report = dynamic_cast<ReportList*>(list)) {
                report->SetColumnWidth(column->cx);
            } else {
                list->header()->resizeSection(0, column->cx);
            }
        }
        return 0;
    }
    case LVM_INSERTITEM: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (item == nullptr) {
            return -1;
        }
        // Clamping turns an index past the end into an append and a negative one into the top:
        // with 3 rows, 10 becomes 3 and -1 becomes 0. The clamped index is what the caller gets
        // back and must use for later calls on the row.
        const int index = std::clamp(item->iItem, 0, list->topLevelItemCount());
        // Made without a parent, so text and data are in place before the list shows the row;
        // insertTopLevelItem then hands ownership to the list.
        auto* added = new QTreeWidgetItem;
        if ((item->mask & LVIF_TEXT) && item->pszText != nullptr) {
            added->setText(0, toQString(CString(item->pszText)));
        }
        if (item->mask & LVIF_PARAM) {
            added->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(item->lParam)));
        }
        list->insertTopLevelItem(index, added);
        return index;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

}  // namespace kelvane
