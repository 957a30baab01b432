#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace fudena {

// No window on any screen gets larger than this, frame included: Qt's X11 side makes none larger.
inline constexpr int kLargestWindowSize = 32767;

// A top-level window's outer bounds, frame and title bar included, the way the settings file
// stores them.
QRect outerBounds(const QWidget& window);

// The largest outer size the window may be given: the available area of its screen plus this
// frame, as the original window system holds a window to its largest tracking size.
QSize largestOuterSize(const QWidget& window, const QMargins& frame);

// Places the window by its outer bounds, its outer size held to largestOuterSize() and its
// position as asked, checked against no screen. A window manager frames a window only after it
// is shown, so until its frame is known the bounds are applied as if it had none and applied
// again once the frame turns up (when shown maximized: at the first restore). Without a window
// manager the outer bounds are the client bounds. Where the window system places windows itself
// (Wayland), only the size is applied.
void setOuterBounds(QWidget& window, const QRect& bounds);

// Gives the window a new outer size, its outer top-left corner staying where it is.
void setOuterSize(QWidget& window, const QSize& size);

}  // namespace fudena
