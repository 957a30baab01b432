// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

namespace fudena {

class Canvas;

// The width rules, pure functions of the width.
namespace brush {

// Growth per step and the width it stops at, for the plain and the bold brush.
struct Growth {
    int increment;
    int cap;
};
Growth growthFor(bool bold);

// The width after one taper step: 19/22 of one less than the width, remainder dropped.
int taperedWidth(int width);

}  // namespace brush

// The brush: whether its button is down, the width it tracks, whether it is bold, and the two
// targets it draws on. Every change goes to the drawing area first and to the page second, each
// with its own pen and position, so the page always holds what the drawing area shows. Until
// both targets are set, drawing operations do nothing; the button and bold state still change.
class Brush {
public:
    void setTargets(Canvas* area, Canvas* page);

    bool bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool down() const { return m_down; }
    // The button state a replayed sample carries.
    void setDown(bool down) { m_down = down; }
    // The tracked width; read by tests, as only the next segment shows it.
    int width() const { return m_width; }

    // A button press: every button drops both pens to width 0 (the tracked width stays, so a
    // stroke begun while the last one tapers resumes from there); the left one also moves both
    // positions and puts the brush down.
    void press(bool leftButton, int x, int y);
    // A button release: the left one lifts the button, and the stroke tapers from the next step.
    void release(bool leftButton);

    // One step to (x, y): a segment at the pens' width (or only a move while lifted), then the
    // width grows while the button is down and tapers after it is up.
    void StrokeTo(int X, int Y);

    // Both pens and the tracked width drop to 0; the button state stays.
    void ResetPen();
    // The button up and the pens at 0: the brush leaves the page at once.
    void lift();

private:
    bool hasTargets() const { return m_area != nullptr && m_page != nullptr; }
    void setPenWidths(int width);

    Canvas* m_area = nullptr;
    Canvas* m_page = nullptr;
    bool m_down = false;
    bool m_bold = false;
    int m_width = 0;
};

}  // namespace fudena
