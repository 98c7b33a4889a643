// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include "dialogs/CMolGroupCanvas.h"
#include "dialogs/ResourceIds.h"
#include "qt/CClientDC.h"
#include "qt/CDialog.h"
#include "qt/ExtensionModule.h"
#include "tests/support/MoleculeTestAccess.h"

// A small dialog around the canvas that forwards the mouse as the library's
// dialogs do: presses inside the canvas, every move and release.
namespace dialog_test {

// Puts the canvas in a real dialog window, so that tests can send it mouse events and learn where
// atoms are drawn. registerCanvasHostTemplate() has to run before Create(), which looks the
// template up by this number. Mouse messages reach the dialog through its message map; the
// handlers convert the point to canvas coordinates, call the canvas's handler and then Default().
// toWindow() converts the other way, so a test can aim at a canvas pixel.
constexpr UINT kCanvasHostTemplate = 900;

// The test program's own resources: a 220 x 160 dialog-unit window with
// the canvas at (10, 10), 200 x 140.
inline void registerCanvasHostTemplate()
{
    // Static because the resource handle set below must stay valid after this function returns.
    static ResourceModule resources;
    DialogTemplate dialog;
    dialog.caption = "Canvas";
    dialog.cx = 220;
    dialog.cy = 160;
    dialog.items.push_back(
        DialogItemTemplate(IDC_MOLGROUP_CANVAS, ControlClass::Static, " ", 10, 10, 200, 140, WS_BORDER | SS_SUNKEN));
    resources.AddDialog(kCanvasHostTemplate, dialog);
    AfxSetResourceHandle(&resources);
}

class CanvasHost : public CDialog {
public:
    explicit CanvasHost(CMolecule* molecule) : CDialog(kCanvasHostTemplate), m_molecule(molecule) {}

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    // Messages without an entry here go on to CDialog's map, named as the base.
    static const MessageMap* GetThisMessageMap()
    {
        static const MessageMapEntry entries[] = {
            onMessage<&CanvasHost::OnLButtonDown>(WM_LBUTTONDOWN),
            onMessage<&CanvasHost::OnLButtonUp>(WM_LBUTTONUP),
            onMessage<&CanvasHost::OnMouseMove>(WM_MOUSEMOVE),
        };
        static const MessageMap map(&CDialog::GetThisMessageMap, entries);
        return &map;
    }

    BOOL OnInitDialog() override
    {
        // The base call comes first: it runs the data exchange that attaches m_canvas to its
        // control.
        CDialog::OnInitDialog();
        m_canvas.m_molecule = m_molecule;
        return TRUE;
    }

    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, IDC_MOLGROUP_CANVAS, m_canvas); }

    void OnLButtonDown(UINT flags, CPoint point)
    {
        ++m_presses;
        // The point has to be converted before the test below, since a client rectangle starts at
        // (0, 0). A press 5 pixels left of the canvas becomes x = -5 and is not forwarded.
        MapWindowPoints(&m_canvas, &point, 1);
        CRect client;
        m_canvas.GetClientRect(&client);
        if (m_forward && client.PtInRect(point)) {
            m_canvas.OnLButtonDown(flags, point);
        }
        Default();
    }
    void OnLButtonUp(UINT flags, CPoint point)
    {
        ++m_releases;
        MapWindowPoints(&m_canvas, &point, 1);
        // There is no rectangle test here, so a drag that began on the canvas also ends when the
        // button comes up outside it.
        if (m_forward) {
            m_canvas.OnLButtonUp(flags, point);
        }
        Default();
    }
    void OnMouseMove(UINT flags, CPoint point)
    {
        MapWindowPoints(&m_canvas, &point, 1);
        if (m_forward) {
            m_canvas.OnMouseMove(flags, point);
        }
        Default();
    }

    QWindow* window() const { return GetSafeHwnd()->windowHandle(); }
    // A canvas client point in the window's coordinates.
    QPoint toWindow(CPoint canvasPoint) const
    {
        m_canvas.MapWindowPoints(this, &canvasPoint, 1);
        return QPoint(canvasPoint.x, canvasPoint.y);
    }
    // Where atom index is drawn, in canvas client pixels.
    CPoint atomPixel(int index)
    {
        CPoint point = MoleculeTestAccess::getAtomCoords(*m_molecule, index);
        CClientDC dc(&m_canvas);
        // Atom coordinates are in HIMETRIC units with y growing upward, so LPtoDP() needs this
        // mode to turn them into pixels counted downward.
        dc.SetMapMode(MM_HIMETRIC);
        dc.LPtoDP(&point);
        return point;
    }

    CMolGroupCanvas m_canvas;
    // Not owned; the molecule must outlive the host.
    CMolecule* m_molecule;
    // When false, the handlers still count and call Default(), but the canvas hears nothing.
    bool m_forward = true;
    int m_presses = 0;
    int m_releases = 0;
};

}  // namespace dialog_test
