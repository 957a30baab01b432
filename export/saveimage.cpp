/*
 * Picks the BMP or JPEG encoder by the format number alone, whatever extension the file name has,
 * and returns silently for other numbers.
 */
#include "export/saveimage.h"

#include "export/bmpwriter.h"
#include "export/savetype.h"
#include "export/tjpegimage.h"

namespace fudena {

void saveImage(const QImage& page, int saveFType, int jpegQuality, const QString& fileName) {
    switch (saveFType) {
        case kSaveBmp:
            writeBmp(page, fileName);
            return;
        case kSaveJpeg: {
            TJPEGImage jpeg;
            jpeg.assign(page);
            // The mask wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
            jpeg.setCompressionQuality(jpegQuality & 0xFF);
            jpeg.compress();
            jpeg.saveToFile(fileName);
            return;
        }
        default:
            return;
    }
}

}  // namespace fudena
