// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

#include "platform/core/canvas.h"

namespace fudena {

// A white 32-bit picture of `size` with `old` copied one to one onto its top-left corner; what
// lies beyond the new size is dropped. Null when a dimension is 0 or the memory is not there.
QImage resizedOnWhite(const QImage& old, QSize size);

// An off-screen picture, 32 bits per pixel, with a canvas whose pen and position survive
// resizes. Growing keeps the top-left picture and adds white; a dimension of 0 leaves no pixels,
// and the picture comes back all white once both dimensions are non-zero again.
class PageBitmap {
public:
    PageBitmap() = default;
    PageBitmap(const PageBitmap&) = delete;
    PageBitmap& operator=(const PageBitmap&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Raises PlatformError (keeping the old picture) when no picture of that size can be made.
    void setWidth(int width);
    void setHeight(int height);

    const QImage& image() const { return m_image; }
    Canvas& canvas() { return m_canvas; }

private:
    void resizeTo(int width, int height);

    class PageCanvas : public Canvas {
    public:
        explicit PageCanvas(PageBitmap& page) : m_page(page) {}

    protected:
        QImage* surface() override { return &m_page.m_image; }

    private:
        PageBitmap& m_page;
    };

    int m_width = 0;
    int m_height = 0;
    QImage m_image;
    PageCanvas m_canvas{*this};
};

}  // namespace fudena
