#include "brush/brush.h"

#include "platform/canvas.h"

namespace fudena::brush {

Growth growthFor(bool bold) {
    return bold ? Growth{3, 30} : Growth{1, 15};
}

int taperedWidth(int width) {
    return 19 * (width - 1) / 22;
}

void strokeTo(Canvas& area, Canvas& page, int& penWidth, bool penDown, bool bold, int x, int y) {
    if (penWidth < 1) {
        area.moveTo(x, y);
        page.moveTo(x, y);
    } else {
        area.lineTo(x, y);
        page.lineTo(x, y);
    }

    if (penDown) {
        const Growth growth = growthFor(bold);
        if (penWidth < growth.cap) {
            area.setPenWidth(penWidth + growth.increment);
            page.setPenWidth(penWidth + growth.increment);
        }
        // Read back from the pen, not recomputed: right after a press at the cap the pens are at
        // 0, and the brush restarts from there.
        penWidth = area.penWidth();
        return;
    }

    if (penWidth <= 1) {
        resetPen(area, page, penWidth);
        return;
    }
    const int next = taperedWidth(penWidth);
    area.setPenWidth(next);
    page.setPenWidth(next);
    penWidth = area.penWidth();
}

void resetPen(Canvas& area, Canvas& page, int& penWidth) {
    area.setPenWidth(0);
    page.setPenWidth(0);
    penWidth = 0;
}

bool press(Canvas& area, Canvas& page, bool leftButton, int x, int y) {
    area.setPenWidth(0);
    page.setPenWidth(0);
    if (!leftButton)
        return false;
    area.moveTo(x, y);
    page.moveTo(x, y);
    return true;
}

}  // namespace fudena::brush
