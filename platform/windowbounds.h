#pragma once

#include <QRect>

class QWidget;

namespace fudena {

// A top-level window's outer bounds, frame and title bar included, the way the settings file
// stores them. Before the window manager has framed the window its frame is taken as none.
QRect outerBounds(const QWidget& window);
void setOuterBounds(QWidget& window, const QRect& bounds);

}  // namespace fudena
