// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QTreeWidget>

namespace kelvane {

// The widget of a report-view list control: rows of one column whose width
// the caller asks for and the list holds to its client width, so a
// vertical scroll bar never brings a horizontal one that would hide the
// last row. Internal to the windowing stand-in.
class ReportList : public QTreeWidget {
public:
    explicit ReportList(QWidget* parent);

    // Column 0's width: the asked width, or the client width when that is
    // narrower; it follows the client width as scroll bars come and go.
    void SetColumnWidth(int width);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void fitColumn();

    int m_askedWidth = 0;
};

}  // namespace kelvane
