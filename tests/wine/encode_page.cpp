// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// One page drawn the same way on every system and saved as BMP and as JPEG through the program's
// own encoders and whole-file writer, into the folder given: scripts/windows.sh runs it on Linux
// and under Wine and compares the files byte for byte. A stroke of every width the brush makes,
// diagonals and curves, so the JPEG's blocks see edges in every direction.
#include <QDir>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>

#include "export/bmpwriter.h"
#include "export/tjpegimage.h"
#include "platform/core/pagebitmap.h"
#include "platform/core/wholefile.h"

namespace {

void drawPage(fudena::PageBitmap& page) {
    page.setWidth(400);
    page.setHeight(300);
    fudena::Canvas& canvas = page.canvas();
    for (int width = 1; width <= 30; ++width) {
        canvas.setPenWidth(width);
        const int x = 10 + width * 12;
        canvas.moveTo(x, 20);
        canvas.lineTo(x + width * 2, 120);
    }
    canvas.setPenWidth(9);
    canvas.moveTo(20, 200);
    for (int i = 0; i <= 72; ++i) {
        const double a = i * 3.14159265358979 / 36;
        canvas.lineTo(200 + int(std::lround(150 * std::cos(a) * i / 72)),
                      220 + int(std::lround(60 * std::sin(a))));
    }
}

bool save(const QString& path, const std::function<bool(QIODevice&)>& encode) {
    fudena::WholeFile file(path);
    return file.isOpen() && encode(file.device()) && file.commit();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: wine_encode_page <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    fudena::PageBitmap page;
    drawPage(page);
    bool ok = save(folder.filePath(QStringLiteral("page.bmp")),
                   [&](QIODevice& out) { return fudena::writeBmp(page.image(), out); });
    for (const int quality : {100, 75, 10}) {
        fudena::TJPEGImage jpeg;
        jpeg.assign(page.image());
        jpeg.setCompressionQuality(quality);
        jpeg.compress();
        ok = fudena::WholeFile::write(folder.filePath(QStringLiteral("page-q%1.jpg").arg(quality)),
                                      jpeg.data()) &&
             ok;
    }
    if (!ok)
        std::fputs("wine_encode_page: a file could not be written\n", stderr);
    return ok ? 0 : 1;
}
