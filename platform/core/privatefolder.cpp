// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fudena {

#ifdef _WIN32
// The wide-character calls keep a Japanese user name whole.
void makePrivateFolders(const QString& folder) {
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}
#else
namespace {

void makeFolders(const QByteArray& folder) {
    const qsizetype slash = folder.lastIndexOf('/');
    if (folder.isEmpty() || folder == "/" || folder == "." ||
        QFileInfo::exists(QFile::decodeName(folder))) {
        return;
    }
    makeFolders(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : folder.first(slash));
    ::mkdir(folder.constData(), 0700);
}

}  // namespace

void makePrivateFolders(const QString& folder) {
    makeFolders(QFile::encodeName(folder));
}
#endif

}  // namespace fudena
