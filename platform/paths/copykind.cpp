// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/paths/copykind.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#include <QRandomGenerator>
#else
#include <unistd.h>
#endif

namespace fudena {

CopyKind copyKindFor(bool dataDirExists, bool installerMarkBeside, bool folderWritable) {
    return dataDirExists || installerMarkBeside || !folderWritable ? CopyKind::Installed
                                                                   : CopyKind::Portable;
}

QStringList installerMarks() {
    return {QStringLiteral(FUDENA_UNINSTALLER), QStringLiteral(FUDENA_MSI_MARK)};
}

QString dataDirFromExecutableDir() {
    return QStringLiteral(FUDENA_DATA_FROM_BINDIR);
}

QString dataDirFor(const QString& executableDir) {
    return QDir::cleanPath(executableDir + u'/' + dataDirFromExecutableDir());
}

namespace {

#ifdef _WIN32
// Windows keeps its rights in access lists that no mode bits show (Program Files refuses new
// files to users who may read it), so the one sure answer is to create a file: it goes again
// when its handle closes.
bool folderWritable(const QString& folder) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString probe =
            QDir::toNativeSeparators(folder + QStringLiteral("/.fudena-") +
                                     QString::number(QRandomGenerator::global()->generate(), 36));
        const HANDLE handle = ::CreateFileW(
            reinterpret_cast<const wchar_t*>(probe.utf16()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}
#else
// Creating a file needs both rights on the folder. access() asks with the real user's rights,
// which for this program are the effective ones too; root may write /usr/bin, which is why the
// layout is looked at first.
bool folderWritable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}
#endif

}  // namespace

CopyKind copyKindOf(const QString& executableDir) {
    if (executableDir.isEmpty())
        return CopyKind::Portable;
#ifdef _WIN32
    const QStringList marks = installerMarks();
    const bool installerMarkBeside = std::any_of(
        marks.begin(), marks.end(),
        [&](const QString& mark) { return QFileInfo(executableDir + u'/' + mark).isFile(); });
#else
    // Linux packages install through the package manager, which leaves no mark.
    const bool installerMarkBeside = false;
#endif
    return copyKindFor(QFileInfo(dataDirFor(executableDir)).isDir(), installerMarkBeside,
                       folderWritable(executableDir));
}

}  // namespace fudena
