#pragma once

namespace fudena {

class Canvas;

// The brush rules. Every change goes to the drawing area first and to the page second, each with
// its own pen and position, so the page always holds what the drawing area shows.
namespace brush {

// Growth per step and the width it stops at, for the plain and the bold brush.
struct Growth {
    int increment;
    int cap;
};
Growth growthFor(bool bold);

// The width after one taper step: 19/22 of one less than the width, remainder dropped.
int taperedWidth(int width);

// One brush step to (x, y): a segment at the pens' width (or only a move while lifted), then the
// width grows while the button is down and tapers after it is up. `penWidth` is the tracked width.
void strokeTo(Canvas& area, Canvas& page, int& penWidth, bool penDown, bool bold, int x, int y);

// Lifts the brush: both pens and the tracked width drop to 0.
void resetPen(Canvas& area, Canvas& page, int& penWidth);

// A button press: every button drops both pens to width 0 (the tracked width stays, so a stroke
// begun while the last one tapers resumes from there); the left one also moves both positions
// and puts the brush down. Returns whether the brush went down.
bool press(Canvas& area, Canvas& page, bool leftButton, int x, int y);

}  // namespace brush
}  // namespace fudena
