// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "settings/settings.h"

namespace fudena {

// Everything that depends on the save format, side by side.
struct SaveFormat {
    int number;
    // The save dialog's "description|pattern|..." filter.
    const char16_t* filter;
    // The extension appended to a name whose own extension does not fit.
    const char16_t* extension;
    // The extensions that fit, compared without regard to letter case.
    std::array<const char16_t*, 2> fitting;
    // Writes the page to the file; `jpegQuality` is the stored quality, used by JPEG only.
    void (*save)(const QImage& page, int jpegQuality, const QString& fileName);
};

// The format stored as `saveFType`, or nullptr for a number the program cannot write.
const SaveFormat* saveFormat(int saveFType);

// The name with the format's extension appended when its own extension does not fit. The
// extension never chooses the format, so a mismatching one is kept: "pic.png" becomes
// "pic.png.bmp". A fitting extension keeps the letter case the user typed. Names for any format
// other than BMP and JPEG come back unchanged.
QString withSaveExtension(const QString& name, int saveFType);

// The save dialog's filter for the format, or a null string for any other format, meaning the
// dialog keeps whatever filter it had.
QString saveFilter(int saveFType);

// Writes the page to the file in the save format, replacing a file of that name; any other format
// writes nothing and touches no file. JPEG uses the low 8 bits of `jpegQuality`. The page is
// never changed. The file is written whole or not at all (see WholeFile). Failures raise
// PlatformError: "ファイル %s を作成できません" when the file cannot be created or replaced,
// "ストリームへの書き込みエラー" when the written picture cannot take its place; for JPEG the
// file is opened only after the compression succeeded.
void saveImage(const QImage& page, int saveFType, int jpegQuality, const QString& fileName);

}  // namespace fudena
