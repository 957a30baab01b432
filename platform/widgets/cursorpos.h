#pragma once

#include <QPoint>
#include <optional>

namespace fudena {

// Where the pointer is on the screen, in pixels; nothing when the system cannot tell.
class CursorSource {
public:
    virtual ~CursorSource() = default;
    virtual std::optional<QPoint> position() = 0;
};

std::optional<QPoint> cursorPos();
// Tests move a pointer of their own; nullptr restores the system's.
void setCursorSource(CursorSource* replacement);

}  // namespace fudena
