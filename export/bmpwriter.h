// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <array>
#include <span>
#include <vector>

namespace fudena {

// A page as a Windows bitmap at 32 bits per pixel (BI_RGB, rows bottom-up), as the blocks of
// bytes that make up the file: the headers, then the page's rows from the bottom one up, read in
// place from the page's pixels. A page without pixels makes no blocks.
class BmpFile {
public:
    explicit BmpFile(const QImage& page);
    // The blocks point into the object itself.
    BmpFile(const BmpFile&) = delete;
    BmpFile& operator=(const BmpFile&) = delete;

    // False when the page is too large for the format's 32-bit sizes; then there are no blocks.
    bool fits() const { return m_fits; }
    std::span<const QByteArrayView> blocks() const { return m_blocks; }

private:
    QImage m_pixels;
    std::array<char, 14 + 40> m_headers{};  // the file header and the info header
    std::vector<QByteArrayView> m_blocks;
    bool m_fits = true;
};

}  // namespace fudena
