// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "brush/brush.h"

#include "platform/core/canvas.h"

namespace fudena {

namespace brush {

Growth growthFor(bool bold) {
    return bold ? Growth{3, 30} : Growth{1, 15};
}

int taperedWidth(int width) {
    return 19 * (width - 1) / 22;
}

}  // namespace brush

void Brush::setTargets(Canvas* area, Canvas* page) {
    m_area = area;
    m_page = page;
}

void Brush::setPenWidths(int width) {
    m_area->setPenWidth(width);
    m_page->setPenWidth(width);
}

void Brush::press(bool leftButton, int x, int y) {
    if (!hasTargets())
        return;
    setPenWidths(0);
    if (!leftButton)
        return;
    m_area->moveTo(x, y);
    m_page->moveTo(x, y);
    m_down = true;
}

void Brush::release(bool leftButton) {
    if (leftButton)
        m_down = false;
}

void Brush::StrokeTo(int X, int Y) {
    if (!hasTargets())
        return;
    if (m_width < 1) {
        m_area->moveTo(X, Y);
        m_page->moveTo(X, Y);
    } else {
        m_area->lineTo(X, Y);
        m_page->lineTo(X, Y);
    }

    if (m_down) {
        const brush::Growth growth = brush::growthFor(m_bold);
        if (m_width < growth.cap)
            setPenWidths(m_width + growth.increment);
        // Read back from the pen, not recomputed: right after a press at the cap the pens are at
        // 0, and the brush restarts from there.
        m_width = m_area->penWidth();
        return;
    }

    if (m_width <= 1) {
        ResetPen();
        return;
    }
    setPenWidths(brush::taperedWidth(m_width));
    m_width = m_area->penWidth();
}

void Brush::ResetPen() {
    if (!hasTargets())
        return;
    setPenWidths(0);
    m_width = 0;
}

void Brush::lift() {
    m_down = false;
    ResetPen();
}

}  // namespace fudena
