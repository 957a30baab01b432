#pragma once

#include <QImage>
#include <QString>

namespace fudena {

// Writes the page to the file in the save format (kSaveBmp, kSaveJpeg; any other format writes
// nothing and touches no file), replacing a file of that name. JPEG uses the low 8 bits of
// `jpegQuality`. The page is never changed. Failures raise PlatformError; for JPEG the file is
// created only after the compression succeeded.
void saveImage(const QImage& page, int saveFType, int jpegQuality, const QString& fileName);

}  // namespace fudena
