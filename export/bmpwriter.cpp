// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "export/bmpwriter.h"

#include <array>
#include <cstdint>
#include <limits>

namespace fudena {

namespace {

constexpr int kBitsPerPixel = 32;
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(char* out) : m_out(out) {}
    void u16(uint16_t value) { bytes(value, 2); }
    void u32(uint32_t value) { bytes(value, 4); }
    void text(const char (&letters)[3]) {
        *m_out++ = letters[0];
        *m_out++ = letters[1];
    }

private:
    void bytes(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            *m_out++ = char((value >> (8 * i)) & 0xFF);
        }
    }
    char* m_out;
};

std::array<char, kHeadersSize> headersFor(int width, int height, uint32_t sizeImage) {
    std::array<char, kHeadersSize> headers{};
    LittleEndianWriter out(headers.data());
    out.text("BM");
    out.u32(kHeadersSize + sizeImage);  // bfSize
    out.u16(0);                         // bfReserved1
    out.u16(0);                         // bfReserved2
    out.u32(kHeadersSize);              // bfOffBits: no colour table above 8 bits per pixel
    out.u32(kInfoHeaderSize);
    out.u32(uint32_t(width));
    out.u32(uint32_t(height));  // positive: bottom-up rows
    out.u16(1);                 // biPlanes
    out.u16(kBitsPerPixel);
    out.u32(0);  // BI_RGB
    out.u32(sizeImage);
    out.u32(0);  // biXPelsPerMeter
    out.u32(0);  // biYPelsPerMeter
    out.u32(0);  // biClrUsed
    out.u32(0);  // biClrImportant
    return headers;
}

}  // namespace

BmpFile::BmpFile(const QImage& page) {
    if (page.width() <= 0 || page.height() <= 0)
        return;
    // The page is RGB32 already; anything else is brought to it so the rows match the header.
    m_pixels =
        page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
    const qint64 rowLength = (qint64(m_pixels.width()) * kBitsPerPixel + 31) / 32 * 4;
    const qint64 sizeImage = rowLength * m_pixels.height();
    // The size fields are 32 bits; a page beyond them cannot be stored truthfully.
    m_fits = sizeImage <= std::numeric_limits<uint32_t>::max() - kHeadersSize;
    if (!m_fits)
        return;
    m_headers = headersFor(m_pixels.width(), m_pixels.height(), uint32_t(sizeImage));

    // RGB32 in memory is already the BI_RGB layout (blue, green, red, unused) with no row
    // padding, so the rows are the page's own bytes, bottom row first.
    m_blocks.reserve(size_t(m_pixels.height()) + 1);
    m_blocks.emplace_back(m_headers.data(), m_headers.size());
    for (int y = m_pixels.height() - 1; y >= 0; --y)
        m_blocks.emplace_back(reinterpret_cast<const char*>(m_pixels.constScanLine(y)), rowLength);
}

}  // namespace fudena
