#pragma once

#include <QRect>

class QWidget;

namespace fudena {

// A top-level window's outer bounds, frame and title bar included, the way the settings file
// stores them.
QRect outerBounds(const QWidget& window);

// Places the window by its outer bounds. A window manager frames a window only after it is
// shown, so until its frame is known the bounds are applied as if it had none and applied again
// once the frame turns up (when shown maximized: at the first restore). Without a window manager
// the outer bounds are the client bounds.
void setOuterBounds(QWidget& window, const QRect& bounds);

// Gives the window a new outer size, its outer top-left corner staying where it is.
void setOuterSize(QWidget& window, const QSize& size);

}  // namespace fudena
