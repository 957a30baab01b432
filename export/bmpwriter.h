#pragma once

#include <QImage>
#include <QString>

namespace fudena {

// Writes the page as a Windows bitmap at 32 bits per pixel (BI_RGB, rows bottom-up), replacing
// any file of that name. A page without pixels leaves an empty file. Raises PlatformError with
// the create or the write error.
void writeBmp(const QImage& page, const QString& fileName);

}  // namespace fudena
