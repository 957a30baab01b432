#include "platform/windowbounds.h"

#include <QWidget>
#include <algorithm>

namespace fudena {

QRect outerBounds(const QWidget& window) {
    return window.frameGeometry();
}

void setOuterBounds(QWidget& window, const QRect& bounds) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const int extraWidth = frame.width() - client.width();
    const int extraHeight = frame.height() - client.height();
    // move() places the frame's corner; resize() sizes the client area inside it.
    window.move(bounds.topLeft());
    window.resize(std::max(bounds.width() - extraWidth, 0),
                  std::max(bounds.height() - extraHeight, 0));
}

}  // namespace fudena
