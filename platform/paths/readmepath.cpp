// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/paths/readmepath.h"

#include <QDir>
#include <QFileInfo>

namespace fudena {
namespace {

// Lists the places a guide may be, in order of preference, and takes the first that is a regular
// file. Only when that search returns empty does readmeFor build a path to a file that is not
// there.
const QString kReadmeName = QStringLiteral("readme.txt");

}  // namespace

QString findReadme(CopyKind kind, const QString& currentDir, const QString& executableDir) {
    QStringList candidates;
    if (kind == CopyKind::Portable) {
        candidates << QDir(currentDir).filePath(kReadmeName);
        // QDir takes an empty path as the current folder.
        if (!executableDir.isEmpty())
            candidates << QDir(executableDir).filePath(kReadmeName);
    } else if (!executableDir.isEmpty()) {
        const QString data = dataDirFor(executableDir);
        // The data folder, once it exists, is the sole candidate, even if it holds no guide.
        candidates << QDir(QFileInfo(data).isDir() ? data : executableDir).filePath(kReadmeName);
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

Readme readmeFor(CopyKind kind, const QString& currentDir, const QString& executableDir) {
    const QString found = findReadme(kind, currentDir, executableDir);
    if (!found.isEmpty())
        return {found, true};
    return {QDir(currentDir).filePath(kReadmeName), false};
}

}  // namespace fudena
