// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/shippedfonts.h"

#include <QDir>
#include <QFontDatabase>

namespace fudena {

void installShippedFonts() {
#ifdef Q_OS_WASM
    const QDir folder(QStringLiteral("/usr/share/fonts/fudena"));
    // Sorting by name registers the faces in the same order at each start. A missing folder lists
    // nothing, so nothing is added.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(folder.filePath(name));
#endif
}

}  // namespace fudena
