// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "export/savecommand.h"

#include "export/saveformat.h"
#include "platform/core/platformerror.h"
#include "platform/core/wholefile.h"

namespace fudena {

void checkSavable(int saveFType, QSize page) {
    // Tested before the size, so an unknown format with an empty page reports the format.
    if (saveFormat(saveFType) == nullptr)
        throw PlatformError(QStringLiteral("保存形式 %1 では保存できません").arg(saveFType));
    // One bad side is enough: 0 x 600 is refused, and so is a default QSize, -1 x -1.
    if (page.width() <= 0 || page.height() <= 0)
        throw PlatformError(QStringLiteral("ページの幅か高さが 0 なので保存できません"));
}

QString overwriteQuestion(const QString& fileName) {
    if (!WholeFile::replacesFile(fileName))
        return {};
    // Joined with +, so a "%1" in the name shows as typed.
    return fileName + QStringLiteral("は既に存在します。\r\n上書きしますか?");
}

}  // namespace fudena
