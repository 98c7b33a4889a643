// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"
#include "qt/CWnd.h"

namespace kelvane {

constexpr int LVCFMT_LEFT = 0;

constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
constexpr UINT LVCF_SUBITEM = 0x8;

constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_PARAM = 0x4;

constexpr UINT LVNI_SELECTED = 0x2;

// Where a HitTest point lies.
constexpr UINT LVHT_NOWHERE = 0x1;
constexpr UINT LVHT_ONITEM = 0x6;

constexpr UINT LVM_DELETEALLITEMS = 0x1009;
constexpr UINT LVM_DELETECOLUMN = 0x101C;
constexpr UINT LVM_INSERTCOLUMN = 0x101B;
constexpr UINT LVM_INSERTITEM = 0x1007;

// A column as LVM_INSERTCOLUMN takes it.
struct LVCOLUMN {
    // LVCF_ bits of the fields set, the LVCFMT_ format, the width in pixels,
    // the heading and the sub-item.
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    const char* pszText = nullptr;
    int iSubItem = 0;
};

// An item as LVM_INSERTITEM and SetItem take it (sub-item 0 only).
struct LVITEM {
    // LVIF_ bits of the fields set, the row, the sub-item, the text and the
    // item data.
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    const char* pszText = nullptr;
    LPARAM lParam = 0;
};

// A report-view list with one column: rows of text with item data, single
// selection kept visible when the list loses the focus. Column widths stay
// as set (the last is not stretched). A double click is two presses.
class KELVANE_API CListCtrl : public CWnd {
public:
    CListCtrl() = default;

    // Removes every row, keeping the column; TRUE.
    BOOL DeleteAllItems();
    // Removes column (0 only) and with it the rows; false when there is none.
    BOOL DeleteColumn(int column);
    // Inserts column 0 with heading, format and width in pixels; returns
    // its index, -1 for another column.
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    // Inserts a row with text at index (clamped to the rows); returns its index.
    int InsertItem(int index, const char* text);
    // Sets the text (LVIF_TEXT) and item data (LVIF_PARAM) of an existing
    // row; false for a row that does not exist or a sub-item other than 0.
    BOOL SetItem(const LVITEM* item);
    BOOL SetItemData(int index, DWORD_PTR data);

    // The number of rows.
    int GetItemCount() const;
    // Row index under point (client pixels, under the header), or -1;
    // flags, when given, gets LVHT_ONITEM or LVHT_NOWHERE.
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    // Column 0 text of row; empty for a row that does not exist.
    CString GetItemText(int index, int subItem) const;
    // Item data of row; 0 for a row that does not exist.
    DWORD_PTR GetItemData(int index) const;
    // With LVNI_SELECTED the selected row after start (-1: from the top), or -1.
    int GetNextItem(int start, UINT flags) const;
    // The heading of column 0, empty when there is no column.
    CString GetColumnHeading() const;
    // The width of column in pixels; 0 when there is no such column.
    int GetColumnWidth(int column) const;

    // The LVM_ messages above, then the window's messages.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::LVCFMT_LEFT;
using kelvane::LVCF_FMT;
using kelvane::LVCF_WIDTH;
using kelvane::LVCF_TEXT;
using kelvane::LVCF_SUBITEM;
using kelvane::LVIF_TEXT;
using kelvane::LVIF_PARAM;
using kelvane::LVNI_SELECTED;
using kelvane::LVHT_NOWHERE;
using kelvane::LVHT_ONITEM;
using kelvane::LVM_DELETEALLITEMS;
using kelvane::LVM_DELETECOLUMN;
using kelvane::LVM_INSERTCOLUMN;
using kelvane::LVM_INSERTITEM;
using kelvane::LVCOLUMN;
using kelvane::LVITEM;
using kelvane::CListCtrl;
#endif
