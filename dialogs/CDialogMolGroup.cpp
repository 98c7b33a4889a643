// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/CDialogMolGroup.h"

#include "dialogs/CDialogGroupAndNumber.h"

namespace kelvane {

// Ties the group editing inherited from FuncGroupEditor to one dialog template by supplying the
// control bindings, the message routing and the start and end of an editing session. OnInitDialog
// has the controls bound before editing begins, and OnOK and OnCancel leave editing before the
// dialog ends. The constructor that takes a molecule delegates to the other one first and then
// sets the molecule through Initialize.
CDialogMolGroup::CDialogMolGroup(CMolecule& molecule, CWnd* parent) : CDialogMolGroup(parent)
{
    Initialize(&molecule);
}

CDialogMolGroup::CDialogMolGroup(CWnd* parent) : FuncGroupEditor(kTimerId, IDD_DIALOG_MOLGROUP, parent) {}

CDialogMolGroup::~CDialogMolGroup() = default;

const MessageMap* CDialogMolGroup::GetThisMessageMap()
{
    using D = CDialogMolGroup;
    // Apart from OnButtonTest the handlers are inherited, yet they must be listed here, because
    // the parent map is CDialog's and does not route them. The map is built once, on the first
    // call, and shared by all dialogs of this class.
    static const MessageMapEntry entries[] = {
        onMessage<&D::OnLButtonDown>(WM_LBUTTONDOWN),
        onMessage<&D::OnLButtonUp>(WM_LBUTTONUP),
        onMessage<&D::OnMouseMove>(WM_MOUSEMOVE),
        onCommand<&D::OnMolgroupGetfuncgroups>(IDC_MOLGROUP_GETFUNCGROUPS),
        onMessage<&D::OnTimer>(WM_TIMER),
        onMessage<&D::OnDestroy>(WM_DESTROY),
        onCommand<&D::OnMolgroupSetfuncgroup>(IDC_MOLGROUP_SETFUNCGROUP),
        onCommand<&D::OnMolgroupSelfree>(IDC_MOLGROUP_SELFREE),
        onCommand<&D::OnMolgroupSelrect>(IDC_MOLGROUP_SELRECT),
        onCommand<&D::OnMolgroupDelete>(IDC_MOLGROUP_DELETE),
        onCommand<&D::OnMolgroupCheckAll>(IDC_MOLGROUP_CHECKALL),
        onCommand<&D::OnButtonTest>(IDC_MOLGROUP_TEST),
    };
    static const MessageMap map(&CDialog::GetThisMessageMap, entries);
    return &map;
}

void CDialogMolGroup::Initialize(CMolecule* molecule)
{
    setMolecule(molecule);
}

void CDialogMolGroup::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_MOLGROUP_FRAME, m_tab);
    DDX_Control(exchange, IDC_MOLGROUP_CHECKALL, m_checkShowAll);
    DDX_Control(exchange, IDC_MOLGROUP_SELRECT, m_radioSelectRect);
    DDX_Control(exchange, IDC_MOLGROUP_SELFREE, m_radioSelectFree);
    DDX_Control(exchange, IDC_MOLGROUP_SETFUNCGROUP, m_buttonSetFuncGroup);
    DDX_Control(exchange, IDC_MOLGROUP_GETFUNCGROUPS, m_buttonGetFuncGroups);
    DDX_Control(exchange, IDC_MOLGROUP_DELETE, m_buttonDelete);
    DDX_Control(exchange, IDC_MOLGROUP_LISTMETHODS, m_listMethod);
    DDX_Control(exchange, IDC_MOLGROUP_LISTGROUPS, m_listFuncGroups);
    DDX_Control(exchange, IDC_MOLGROUP_CANVAS, m_canvas);
}

BOOL CDialogMolGroup::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Needs the method list and the buttons bound to their windows, which the base call above does
    // through DoDataExchange.
    initEditing();
    return TRUE;
}

void CDialogMolGroup::OnOK()
{
    // Comes first so that it runs while the dialog and its controls still exist.
    leaveEditing();
    CDialog::OnOK();
}

void CDialogMolGroup::OnCancel()
{
    leaveEditing();
    CDialog::OnCancel();
}

void CDialogMolGroup::OnButtonTest()
{
    // Both pages are requested, and 0 opens the functional groups first.
    CDialogGroupAndNumber sheet("Hello", m_molecule, true, true, nullptr, 0);
    sheet.DoModal();
    // The sheet's canvas drew the molecule at another size, and hit tests
    // use the mapping of the last drawing: repaint ours before the next
    // mouse event is handled.
    m_canvas.InvalidateRect(nullptr, TRUE);
    m_canvas.UpdateWindow();
}

}  // namespace kelvane
