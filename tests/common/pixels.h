// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// Ink on a page as the program holds it: pure black pixels, every other colour counting as paper.
#include <QColor>
#include <QImage>

namespace testpixels {

inline bool isBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

inline int countBlack(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isBlack(image, x, y);
    return n;
}

}  // namespace testpixels
