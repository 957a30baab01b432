// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// One page drawn the same way on every system and saved as BMP and as JPEG the way the save
// command saves it, into the folder given: scripts/windows.sh runs it on Linux and under Wine and
// compares the files byte for byte. A stroke of every width the brush makes,
// diagonals and curves, so the JPEG's blocks see edges in every direction.
#include <QDir>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>

#include "export/saveformat.h"
#include "platform/core/pagebitmap.h"
#include "platform/core/platformerror.h"
#include "settings/settings.h"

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

// False, with the reason on the error stream, when the file could not be written.
bool save(const QImage& page, int saveFType, int quality, const QString& path) {
    try {
        fudena::saveImage(page, saveFType, quality, path);
        return true;
    } catch (const fudena::PlatformError& error) {
        std::fprintf(stderr, "wine_encode_page: %s\n", error.what());
        return false;
    }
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
    bool ok =
        save(page.image(), fudena::kSaveBmp, 100, folder.filePath(QStringLiteral("page.bmp")));
    for (const int quality : {100, 75, 10}) {
        ok = save(page.image(), fudena::kSaveJpeg, quality,
                  folder.filePath(QStringLiteral("page-q%1.jpg").arg(quality))) &&
             ok;
    }
    return ok ? 0 : 1;
}
