// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QFont>
#include <QSize>

#include "platform/Api.h"
#include "platform/CRect.h"
#include "qt/DialogTemplate.h"

class QWidget;

namespace kelvane {

// Turns dialog templates into widgets: the template font, its dialog base
// units, and one widget per control at its converted rectangle, stacked so
// the first control of the template is on top.
class KELVANE_API DialogBuilder {
public:
    // A builder for dialog, which must outlive it.
    explicit DialogBuilder(const DialogTemplate& dialog);

    // The template font, its letters condensed or widened to average one
    // horizontal base unit.
    const QFont& font() const { return m_font; }
    // Pixels per 4 horizontal and per 8 vertical dialog units.
    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }
    // A rectangle in dialog units in pixels, by these or the given base units.
    CRect toPixels(const CRect& units) const { return toPixels(units, m_baseX, m_baseY); }
    static CRect toPixels(const CRect& units, int baseX, int baseY);
    // The template's client size in pixels.
    QSize clientSize() const;

    // Creates every control of the template on parent. When parent grows
    // past the template size, controls that span more than half of it in a
    // direction grow with it there, and the others keep their distance to
    // the nearer edge.
    void buildControls(QWidget* parent) const;

    // The property that carries a control's id on its widget.
    static constexpr const char* kControlId = "kelvaneControlId";

    // The face a template font name stands for on this system.
    static QString faceFor(const CString& face);

private:
    QWidget* buildControl(const DialogItemTemplate& item, QWidget* parent) const;

    const DialogTemplate& m_template;
    QFont m_font;
    int m_baseX = 6;
    int m_baseY = 13;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::DialogBuilder;
#endif
