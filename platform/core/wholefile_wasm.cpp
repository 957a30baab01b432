// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The whole-file writer's system half in the browser (see wholefile_system.h). The file system
// is the program's memory and dies with the page, so nothing needs a temporary file: the new
// contents gather in memory, and the commit hands them whole to the page (pagefiles.h), which
// keeps them in its local storage or gives them to the browser as a download. Until the commit
// nothing changes; a refused commit changes nothing either.
#include <QDir>
#include <QFileInfo>

#include "platform/core/pagefiles.h"
#include "platform/core/wholefile_system.h"

namespace fudena {
namespace {

QString absolute(const QString& fileName) {
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace

struct wholefile::SystemFile {
    QString target;
    bool kept = false;
    QByteArray contents;
};

void wholefile::Discard::operator()(SystemFile* file) const {
    delete file;
}

wholefile::Opened wholefile::open(const QString& fileName, unsigned) {
    const QString target = absolute(fileName);
    const QFileInfo info(target);
    // As on a desktop, a missing folder or a folder in the file's place takes no file.
    if (!QFileInfo(info.absolutePath()).isDir())
        return {};
    std::unique_ptr<SystemFile, Discard> file(
        new SystemFile{target, pagefiles::isKept(target), {}});
    WholeFile::Kind kind = WholeFile::Kind::None;
    if (info.exists() && !info.isFile())
        return {nullptr, Route::Refused, WholeFile::Kind::Device};
    if (file->kept ? pagefiles::keptNow(target).has_value() : info.isFile())
        kind = WholeFile::Kind::File;
    return {std::move(file), Route::Replace, kind};
}

bool wholefile::append(SystemFile& file, std::span<const QByteArrayView> blocks) {
    for (const QByteArrayView block : blocks)
        file.contents.append(block);
    return true;
}

bool wholefile::commit(SystemFile& file) {
    if (file.kept)
        return pagefiles::keep(file.target, file.contents);
    pagefiles::download(QFileInfo(file.target).fileName(), file.contents);
    return true;
}

bool wholefile::overwrite(SystemFile&, QByteArrayView) {
    return false;  // never chosen: every write replaces
}

// A kept file as another tab may have stored it a moment ago.
bool wholefile::readCurrent(const SystemFile& file, QByteArray& out) {
    if (file.kept) {
        out = pagefiles::keptNow(file.target).value_or(QByteArray());
        return true;
    }
    return true;  // a download replaces nothing
}

bool wholefile::holdsFile(const QString& fileName) {
    const QString target = absolute(fileName);
    return pagefiles::isKept(target) ? pagefiles::keptNow(target).has_value()
                                     : QFileInfo(target).isFile();
}

}  // namespace fudena
