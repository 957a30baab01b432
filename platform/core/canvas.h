// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>

class QImage;

namespace fudena {

// A drawing target with a black, solid, copy-mode pen and a current position, the way the brush
// sees the drawing area and the page. Pixels are never anti-aliased: the picture stays pure black
// and white. Width 0 and 1 draw a one-pixel line without its end point; width >= 2 draws a band
// of that width with round caps.
class Canvas {
public:
    virtual ~Canvas() = default;

    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width < 0 ? 0 : width; }
    // Where the next line starts; read by tests, as no pixel shows it before that line.
    QPoint penPos() const { return m_pos; }

    void moveTo(int x, int y) { m_pos = QPoint(x, y); }
    void lineTo(int x, int y);
    void fillWhite(const QRect& rect);
    // One-to-one block copy of `rect` of `source` onto the same rectangle of this target.
    void copyFrom(const QImage& source, const QRect& rect);

protected:
    // The pixels drawn on; null (or a null image) when the target has none.
    virtual QImage* surface() = 0;
    // Told which rectangle of the surface just changed.
    virtual void changed(const QRect& rect) { (void)rect; }
    // An extra clip in surface coordinates; empty means the surface's bounds only.
    virtual QRegion clipRegion() const { return {}; }

private:
    int m_penWidth = 1;
    QPoint m_pos;
};

// The rectangle a segment of `width` from `from` to `to` can touch, rounded caps included.
QRect segmentBounds(QPoint from, QPoint to, int width);

}  // namespace fudena
