#include "platform/qt/CDataExchange.h"

#include "platform/qt/CWnd.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (exchange == nullptr || exchange->m_pDlgWnd == nullptr || control.GetSafeHwnd() != nullptr) {
        return;
    }
    CWnd* item = exchange->m_pDlgWnd->GetDlgItem(id);
    if (item == nullptr) {
        return;
    }
    // GetDlgItem handed out a stand-in for the unbound widget; the control
    // takes its place.
    HWND widget = item->Detach();
    control.SubclassWindow(widget);
}
