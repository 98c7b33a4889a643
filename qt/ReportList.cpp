// SPDX-License-Identifier: BSD-3-Clause
#include "qt/ReportList.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>

namespace kelvane {

// Keeps column 0 no wider than the viewport: the asked width is stored and applied again on each
// viewport resize, so the column can grow back when space returns.
ReportList::ReportList(QWidget* parent) : QTreeWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ReportList::SetColumnWidth(int width)
{
    m_askedWidth = width;
    fitColumn();
}

bool ReportList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        fitColumn();
    }
    return QTreeWidget::viewportEvent(event);
}

void ReportList::fitColumn()
{
    if (columnCount() > 0 && m_askedWidth > 0) {
        // Asked for 200, a viewport 180 wide gives 180 and one 220 wide gives 200.
        header()->resizeSection(0, std::min(m_askedWidth, viewport()->width()));
    }
}

}  // namespace kelvane
