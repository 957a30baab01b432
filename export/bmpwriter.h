#pragma once

#include <QIODevice>
#include <QImage>

namespace fudena {

// Writes the page into the device as a Windows bitmap at 32 bits per pixel (BI_RGB, rows
// bottom-up). A page without pixels writes nothing. False when the device refused a block, or
// when the page is too large for the format's 32-bit sizes.
bool writeBmp(const QImage& page, QIODevice& out);

}  // namespace fudena
