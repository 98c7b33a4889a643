// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "containers/Array.h"
#include "platform/Api.h"
#include "platform/CPoint.h"
#include "qt/CStatic.h"

namespace kelvane {

class CDC;
class CMolecule;

// The drawing surface of the dialogs: shows one molecule (not owned), the
// feedback of a drag and the dashed box of the selection, and turns mouse
// gestures into calls on the molecule. A drag selects by rectangle or, in
// free-hand mode, by the outline drawn so far (winding rule); a click
// without movement picks a group; in numbering mode a press gives the atom
// nearest the pointer the next user number. Points are client pixels; the
// molecule gets MM_HIMETRIC logical units of the canvas's client area.
//
// The control is transparent to the mouse: its owner forwards the events
// (its own map lists them too, for a canvas that receives them itself).
class KELVANE_API CMolGroupCanvas : public CStatic {
public:
    CMolGroupCanvas();
    ~CMolGroupCanvas() override;

    // Routes painting and the mouse to the handlers below.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Draws the molecule (with user numbers in numbering mode, else with its
    // selection and groups), the drag feedback and the selection's box.
    void OnPaint();
    // Paints as OnPaint does (there is no separate erase); returns TRUE.
    BOOL OnEraseBkgnd(CDC* dc);
    // The gestures described above, point in client pixels.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

    // Moves m_nextNumber one step, wrapping between 1 and the atom count,
    // and returns the value it had; without a molecule nothing changes.
    int StepNextNumber(bool up);
    // The next number back to 1.
    void ResetNextNumber() { m_nextNumber = 1; }

    // Paints the whole control on target through an off-screen bitmap of
    // the client size (straight on target when none can be made).
    void drawBuffered(CDC* target);

    // The molecule shown (null: an empty canvas).
    CMolecule* m_molecule = nullptr;
    // True between a press and its release.
    bool m_dragging = false;
    // Selection by free-hand outline instead of rectangle.
    bool m_freeHand = false;
    // Numbering mode: presses number atoms instead of selecting.
    bool m_numbering = false;
    // The user number the next press gives, from 1.
    int m_nextNumber = 1;
    // The drag's press and latest pointer position, and the points of the
    // outline drawn so far (client pixels; empty when not dragging).
    CPoint m_startPoint;
    CPoint m_currentPoint;
    Array<CPoint> m_outline;

protected:
    // The picture OnPaint draws, on dc in MM_HIMETRIC.
    void drawContents(CDC* dc);
    // The outline or rubber band of the drag; when not dragging, the
    // dashed box around the selected atoms.
    void drawTracking(CDC* dc);
    // A dashed one-pixel frame of rect (logical units); nothing for an
    // all-zero rect.
    void drawDashedRect(CDC* dc, const CRect& rect);

private:
    // The client rectangle in logical units of dc.
    CRect logicalClientRect(CDC* dc) const;
    // A client point in logical units.
    CPoint toLogical(CPoint point);
    // The outline's points in logical units of dc.
    std::vector<CPoint> logicalOutline(CDC* dc) const;
    // The rubber band from the press to the pointer in logical units,
    // left <= right and top <= bottom.
    CRect logicalBand(CDC* dc) const;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CMolGroupCanvas;
#endif
