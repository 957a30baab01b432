// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/windowplacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fudena {
namespace {

// A window without a frame shows its menu bar where the title bar would be, and a frame that is
// not known yet is about this high.
constexpr int kLeastTitleBar = 20;
// Enough of a title bar to take with the mouse.
constexpr int kGripWidth = 32;
constexpr int kGripHeight = 8;

// Edges in 64 bits: stored values reach the window system's whole 16-bit range, and sizes and
// distances between such edges must not overflow on the way.
struct Span {
    std::int64_t first, last;  // inclusive
};

Span horizontal(const QRect& r) {
    return {r.left(), std::int64_t{r.left()} + r.width() - 1};
}
Span vertical(const QRect& r) {
    return {r.top(), std::int64_t{r.top()} + r.height() - 1};
}

std::int64_t overlap(Span a, Span b) {
    return std::max<std::int64_t>(0, std::min(a.last, b.last) - std::max(a.first, b.first) + 1);
}

std::int64_t gap(Span a, Span b) {
    return std::max<std::int64_t>({0, b.first - a.last, a.first - b.last});
}

// The least shift that puts `inner` inside `outer`, its start first where it does not fit.
std::int64_t shiftInto(Span inner, Span outer) {
    if (inner.last > outer.last)
        return std::max(outer.last - inner.last, outer.first - inner.first);
    return std::max<std::int64_t>(0, outer.first - inner.first);
}

}  // namespace

QRect reachableBounds(const QRect& bounds, int titleBarHeight, const QList<QRect>& screens) {
    const QRect titleBar(bounds.left(), bounds.top(), std::max(bounds.width(), 1),
                         std::max(titleBarHeight, kLeastTitleBar));
    const Span barX = horizontal(titleBar), barY = vertical(titleBar);
    const std::int64_t gripWidth = std::min(kGripWidth, titleBar.width());
    const std::int64_t gripHeight = std::min(kGripHeight, titleBar.height());

    const QRect* nearest = nullptr;
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        const Span screenX = horizontal(screen), screenY = vertical(screen);
        if (overlap(barX, screenX) >= gripWidth && overlap(barY, screenY) >= gripHeight)
            return bounds;
        const std::int64_t dx = gap(barX, screenX), dy = gap(barY, screenY);
        const std::int64_t distance = dx * dx + dy * dy;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &screen;
        }
    }
    if (nearest == nullptr)
        return bounds;
    // The shifts stay within the screens' coordinates, which Qt holds in int.
    const QRect window(bounds.topLeft(), bounds.size().expandedTo(QSize(1, 1)));
    const auto dx = shiftInto(horizontal(window), horizontal(*nearest));
    const auto dy = shiftInto(vertical(window), vertical(*nearest));
    return bounds.translated(static_cast<int>(dx), static_cast<int>(dy));
}

}  // namespace fudena
