#pragma once

#include <QRect>

class QWidget;

namespace fudena {

// A top-level window's outer bounds, frame and title bar included, the way the settings file
// stores them.
QRect outerBounds(const QWidget& window);

// Places the window by its outer bounds. Before a window is shown its frame is unknown, so the
// bounds are applied as if it had none and corrected once the window is first on screen in its
// normal state (at once when shown normal, at the first restore when shown maximized).
void setOuterBounds(QWidget& window, const QRect& bounds);

// Gives the window a new outer size, its outer top-left corner staying where it is.
void setOuterSize(QWidget& window, const QSize& size);

}  // namespace fudena
