// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/CPageNumberAtoms.h"

#include "dialogs/ResourceIds.h"

namespace kelvane {

// Lets the user number atoms by clicking them, with the canvas doing the numbering and holding the
// next number. The page translates presses into canvas coordinates, passes arrow steps and resets
// on, and after each of these copies the canvas's number into the edit field. The field is output
// only, so the canvas's counter is the one value to change.
const CRuntimeClass CPageNumberAtoms::classCPageNumberAtoms = {
    "CPageNumberAtoms", &CPropertyPage::classCPropertyPage, &createRuntimeObject<CPageNumberAtoms>};

CPageNumberAtoms::CPageNumberAtoms(CMolecule* molecule)
    : CPropertyPage(IDD_PAGE_NUMBERATOMS), m_molecule(molecule)
{
}

CPageNumberAtoms::CPageNumberAtoms() : CPageNumberAtoms(nullptr) {}

CPageNumberAtoms::~CPageNumberAtoms() = default;

const MessageMap* CPageNumberAtoms::GetThisMessageMap()
{
    using P = CPageNumberAtoms;
    static const MessageMapEntry entries[] = {
        onMessage<&P::OnLButtonDown>(WM_LBUTTONDOWN),
        onMessage<&P::OnLButtonUp>(WM_LBUTTONUP),
        onMessage<&P::OnMouseMove>(WM_MOUSEMOVE),
        onCommand<&P::OnResetNumbering>(IDC_NUMBER_RESET),
        onNotify<&P::OnDeltaposSpin>(UDN_DELTAPOS, IDC_NUMBER_SPIN),
    };
    static const MessageMap map(&CPropertyPage::GetThisMessageMap, entries);
    return &map;
}

void CPageNumberAtoms::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_NUMBER_SPIN, m_spin);
    DDX_Control(exchange, IDC_NUMBER_NEXT, m_editNext);
    DDX_Control(exchange, IDC_NUMBER_RESET, m_buttonReset);
    DDX_Control(exchange, IDC_MOLGROUP_CANVAS, m_canvas);
}

BOOL CPageNumberAtoms::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_canvas.m_molecule = m_molecule;
    m_canvas.m_numbering = true;
    showNextNumber();
    return TRUE;
}

void CPageNumberAtoms::OnLButtonDown(UINT flags, CPoint point)
{
    // The press arrives in the page's client pixels: with the canvas's client corner at (12, 60),
    // (20, 75) becomes (8, 15).
    MapWindowPoints(&m_canvas, &point, 1);
    CRect client;
    m_canvas.GetClientRect(&client);
    // PtInRect leaves out the right and bottom edges; a press beside the canvas must not use up a
    // number.
    if (client.PtInRect(point)) {
        m_canvas.OnLButtonDown(flags, point);
        m_canvas.InvalidateRect(nullptr, TRUE);
    }
    showNextNumber();
    Default();
}

void CPageNumberAtoms::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CPageNumberAtoms::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CPageNumberAtoms::OnResetNumbering()
{
    m_canvas.ResetNextNumber();
    showNextNumber();
}

void CPageNumberAtoms::OnDeltaposSpin(NMHDR* header, LRESULT* result)
{
    // The cast relies on NMUPDOWN beginning with its NMHDR and on the map routing only
    // UDN_DELTAPOS here.
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    // With five atoms and 5 as the next number, an iDelta of -1 steps up and wraps to 1.
    m_canvas.StepNextNumber(step->iDelta <= 0);
    showNextNumber();
    *result = 0;
}

void CPageNumberAtoms::showNextNumber()
{
    CString text;
    text.Format("%d", m_canvas.m_nextNumber);
    m_editNext.SetWindowText(text);
}

}  // namespace kelvane
