// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/canvas.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace fudena {
namespace {

// The raster engine works in fixed point and misbehaves far outside any real surface; points
// from a held pointer or a replay can be anywhere in 32 bits. Segments whose ends stay within
// this range are drawn as they are, so the usual case keeps its exact rasterisation.
constexpr int kSafeCoordinate = 1 << 22;

// Compared without std::abs, whose result for INT_MIN is undefined.
bool isSafe(int v) {
    return v > -kSafeCoordinate && v < kSafeCoordinate;
}

bool isSafe(QPoint p) {
    return isSafe(p.x()) && isSafe(p.y());
}

// Liang-Barsky: clips the segment to `r`; false when nothing of it lies inside.
bool clipSegment(QLineF& line, const QRectF& r) {
    const double x0 = line.x1(), y0 = line.y1();
    const double dx = line.x2() - x0, dy = line.y2() - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.right() - x0, y0 - r.top(), r.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1)
            return false;
    }
    line = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

// A one-pixel line from `from` up to, not including, `to`, whichever way it runs. QPainter's
// cosmetic lines leave out whichever end comes last in its own drawing order, so they are drawn
// here: pixel i of n lies at from + round(i * delta / n). Only the steps whose major coordinate
// falls on the image are visited, so far-away ends cost nothing.
__extension__ typedef __int128 Wide;

void drawThinLine(QImage& image, QPoint from, QPoint to, const QRegion& clip) {
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (n == 0)
        return;
    const long long major0 = xMajor ? from.x() : from.y();
    const long long majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long majorLimit = (xMajor ? image.width() : image.height()) - 1;
    // Steps i with 0 <= major0 + i * majorStep <= majorLimit.
    long long first = majorStep > 0 ? -major0 : major0 - majorLimit;
    long long last = majorStep > 0 ? majorLimit - major0 : major0;
    first = std::max(first, 0LL);
    last = std::min(last, n - 1);
    const long long minorDelta = xMajor ? dy : dx;
    const long long minor0 = xMajor ? from.y() : from.x();
    const long long minorLimit = (xMajor ? image.height() : image.width()) - 1;
    for (long long i = first; i <= last; ++i) {
        // Rounded to the nearest pixel, halves away from the start; 128 bits since i * delta
        // can exceed 64 bits for ends far outside.
        const Wide num = static_cast<Wide>(2) * i * minorDelta;
        const Wide den = static_cast<Wide>(2) * n;
        const Wide q = num >= 0 ? (num + n) / den : -((-num + n) / den);
        const long long minor = minor0 + static_cast<long long>(q);
        if (minor < 0 || minor > minorLimit)
            continue;
        const int x = static_cast<int>(xMajor ? major0 + i * majorStep : minor);
        const int y = static_cast<int>(xMajor ? minor : major0 + i * majorStep);
        if (!clip.isEmpty() && !clip.contains(QPoint(x, y)))
            continue;
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(0, 0, 0);
    }
}

int clampToInt(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

QRect segmentBounds(QPoint from, QPoint to, int width) {
    const long long margin = width / 2 + 2;
    const long long left = std::min<long long>(from.x(), to.x()) - margin;
    const long long top = std::min<long long>(from.y(), to.y()) - margin;
    const long long right = std::max<long long>(from.x(), to.x()) + margin;
    const long long bottom = std::max<long long>(from.y(), to.y()) + margin;
    return QRect(QPoint(clampToInt(left), clampToInt(top)),
                 QPoint(clampToInt(right), clampToInt(bottom)));
}

void Canvas::lineTo(int x, int y) {
    const QPoint from = m_pos;
    const QPoint to(x, y);
    m_pos = to;

    QImage* image = surface();
    if (image == nullptr || image->isNull())
        return;
    const QRect touched = segmentBounds(from, to, m_penWidth).intersected(image->rect());
    if (touched.isEmpty())
        return;

    if (m_penWidth <= 1) {
        drawThinLine(*image, from, to, clipRegion());
        changed(touched);
        return;
    }

    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion clip = clipRegion();
    if (!clip.isEmpty())
        painter.setClipRegion(clip);

    // Centre the band on the pixel the pointer is on, so odd widths lie symmetrically.
    painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLineF line(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    if (!(isSafe(from) && isSafe(to))) {
        const double margin = m_penWidth + 4.0;
        if (!clipSegment(line, QRectF(image->rect()).adjusted(-margin, -margin, margin, margin))) {
            return;
        }
    }
    painter.drawLine(line);
    changed(touched);
}

void Canvas::fillWhite(const QRect& rect) {
    QImage* image = surface();
    if (image == nullptr || image->isNull())
        return;
    const QRect area = rect.intersected(image->rect());
    if (area.isEmpty())
        return;
    QPainter painter(image);
    const QRegion clip = clipRegion();
    if (!clip.isEmpty())
        painter.setClipRegion(clip);
    painter.fillRect(area, Qt::white);
    changed(area);
}

void Canvas::copyFrom(const QImage& source, const QRect& rect) {
    QImage* image = surface();
    if (image == nullptr || image->isNull() || source.isNull())
        return;
    const QRect area = rect.intersected(image->rect()).intersected(source.rect());
    if (area.isEmpty())
        return;
    QPainter painter(image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion clip = clipRegion();
    if (!clip.isEmpty())
        painter.setClipRegion(clip);
    painter.drawImage(area.topLeft(), source, area);
    changed(area);
}

}  // namespace fudena
