// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/CPageFuncGroup.h"

namespace kelvane {

// Fits the shared functional-group editor into a property page. The constructor passes the
// template and timer ids to FuncGroupEditor, which also supplies the mouse, timer and command
// handlers that the message map lists. OnInitDialog starts the editing once the controls are
// bound, and both ways of leaving reset the molecule's method and selection before CPropertyPage
// ends the page.
const CRuntimeClass CPageFuncGroup::classCPageFuncGroup = {
    "CPageFuncGroup", &CPropertyPage::classCPropertyPage, &createRuntimeObject<CPageFuncGroup>};

CPageFuncGroup::CPageFuncGroup(CMolecule* molecule) : FuncGroupEditor(kTimerId, IDD_PAGE_FUNCGROUP)
{
    // The editor and its two lists learn the molecule here; the canvas gets it later, in
    // initEditing.
    setMolecule(molecule);
}

CPageFuncGroup::CPageFuncGroup() : CPageFuncGroup(nullptr) {}

CPageFuncGroup::~CPageFuncGroup() = default;

const MessageMap* CPageFuncGroup::GetThisMessageMap()
{
    using P = CPageFuncGroup;
    static const MessageMapEntry entries[] = {
        onMessage<&P::OnLButtonDown>(WM_LBUTTONDOWN),
        onMessage<&P::OnLButtonUp>(WM_LBUTTONUP),
        onMessage<&P::OnMouseMove>(WM_MOUSEMOVE),
        onCommand<&P::OnMolgroupGetfuncgroups>(IDC_MOLGROUP_GETFUNCGROUPS),
        onMessage<&P::OnTimer>(WM_TIMER),
        onMessage<&P::OnDestroy>(WM_DESTROY),
        onCommand<&P::OnMolgroupSetfuncgroup>(IDC_MOLGROUP_SETFUNCGROUP),
        onCommand<&P::OnMolgroupSelfree>(IDC_MOLGROUP_SELFREE),
        onCommand<&P::OnMolgroupSelrect>(IDC_MOLGROUP_SELRECT),
        onCommand<&P::OnMolgroupDelete>(IDC_MOLGROUP_DELETE),
        onCommand<&P::OnMolgroupCheckAll>(IDC_MOLGROUP_CHECKALL),
    };
    // FuncGroupEditor has no map of its own, so a handler added there is not reached until it is
    // listed above.
    static const MessageMap map(&CPropertyPage::GetThisMessageMap, entries);
    return &map;
}

void CPageFuncGroup::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_MOLGROUP_SETFUNCGROUP, m_buttonSetFuncGroup);
    DDX_Control(exchange, IDC_MOLGROUP_LISTMETHODS, m_listMethod);
    DDX_Control(exchange, IDC_MOLGROUP_GETFUNCGROUPS, m_buttonGetFuncGroups);
    DDX_Control(exchange, IDC_MOLGROUP_LISTGROUPS, m_listFuncGroups);
    DDX_Control(exchange, IDC_MOLGROUP_DELETE, m_buttonDelete);
    DDX_Control(exchange, IDC_MOLGROUP_CHECKALL, m_checkShowAll);
    DDX_Control(exchange, IDC_MOLGROUP_CANVAS, m_canvas);
    DDX_Control(exchange, IDC_MOLGROUP_SELRECT, m_radioSelectRect);
    DDX_Control(exchange, IDC_MOLGROUP_SELFREE, m_radioSelectFree);
}

BOOL CPageFuncGroup::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Must follow the base call, since it fills the lists and sends the button faces to controls
    // that have to be bound.
    initEditing();
    return TRUE;
}

void CPageFuncGroup::OnOK()
{
    leaveEditing();
    CPropertyPage::OnOK();
}

void CPageFuncGroup::OnCancel()
{
    // Groups set or deleted are already in the molecule, so Cancel takes none of them back.
    leaveEditing();
    CPropertyPage::OnCancel();
}

}  // namespace kelvane
