// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The whole-file writer's system half on Windows (see wholefile_system.h). The same promise as on
// POSIX systems, kept the Windows way: the new contents go to a temporary file beside the target,
// opened in binary mode and shared with nobody, are flushed to disk and only then take the target's
// place (MoveFileExW, replacing and writing through). There is no owner or mode to hand on. Every
// name goes through the wide-character calls, so a Japanese name is written as it is.
#include "platform/core/wholefile_system.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <optional>

#include <windows.h>

namespace fudena {
namespace {

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Writes all of a buffer, going on after partial writes.
bool writeAll(HANDLE file, const char* data, qint64 size) {
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qint64>(size, 1 << 30));
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// What a name refers to, asked without opening it.
struct Found {
    bool exists = false;
    DWORD attributes = 0;
};

std::optional<Found> find(const QString& path) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return Found{true, attributes};
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND)
        return Found{};
    return std::nullopt;  // a missing folder, a refused one, a bad name
}

bool isRegularFile(const Found& found) {
    return found.exists &&
           (found.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool isRefusedFolder(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// The target as a full path, fixed when the write begins, so that the commit reaches the same
// file should the program's current folder change meanwhile.
QString absolute(const QString& fileName) {
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace

struct wholefile::SystemFile {
    explicit SystemFile(QString path) : target(std::move(path)) {}
    ~SystemFile() {
        closeHandle();
        if (!tempPath.isEmpty())
            ::DeleteFileW(wide(tempPath).c_str());
    }

    void open(const Found& found, unsigned allowed);
    bool createTemporary();
    bool closeHandle();

    QString target;
    Route route = Route::Refused;
    WholeFile::Kind kind = WholeFile::Kind::None;
    HANDLE handle = INVALID_HANDLE_VALUE;
    QString tempPath;  // until it takes the target's name
};

void wholefile::SystemFile::open(const Found& found, unsigned allowed) {
    if (!found.exists) {
        if (createTemporary())
            route = Route::Replace;
        return;
    }
    // Windows has no devices or FIFOs among ordinary names that a picture could go to; a folder
    // in the target's place is refused like on every system.
    if (!isRegularFile(found))
        return;
    kind = WholeFile::Kind::File;
    // The read-only attribute is the file's own "do not change me"; it is honoured even where
    // the folder would let the file be replaced.
    if ((found.attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return;
    if (createTemporary()) {
        route = Route::Replace;
        return;
    }
    if (!isRefusedFolder(::GetLastError()) || (allowed & WholeFile::InPlace) == 0)
        return;
    // A folder that takes no new file but lets its files be written: the only way left.
    handle = ::CreateFileW(wide(target).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        route = Route::InPlace;
}

// A name of its own in the target's folder, so the replacement stays on one volume. Shared with
// nobody while it is written. Short, as on POSIX systems: a target whose name is near the
// 255-character limit still gets one.
bool wholefile::SystemFile::createTemporary() {
    const QString folder = QFileInfo(target).absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = folder + QStringLiteral("/.~") +
                                  QString::number(QRandomGenerator::global()->generate(), 36);
        handle = ::CreateFileW(wide(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            tempPath = candidate;
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

bool wholefile::SystemFile::closeHandle() {
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    const bool ok = ::CloseHandle(handle) != 0;
    handle = INVALID_HANDLE_VALUE;
    return ok;
}

void wholefile::Discard::operator()(SystemFile* file) const {
    delete file;
}

wholefile::Opened wholefile::open(const QString& fileName, unsigned allowed) {
    QString target = absolute(fileName);
    const std::optional<Found> found = find(target);
    if (!found)
        return {};
    std::unique_ptr<SystemFile, Discard> file(new SystemFile(std::move(target)));
    file->open(*found, allowed);
    const Route route = file->route;
    const WholeFile::Kind kind = file->kind;
    return {std::move(file), route, kind};
}

bool wholefile::append(SystemFile& file, std::span<const QByteArrayView> blocks) {
    for (const QByteArrayView block : blocks) {
        if (!writeAll(file.handle, block.data(), block.size()))
            return false;
    }
    return true;
}

bool wholefile::commit(SystemFile& file) {
    if (file.handle == INVALID_HANDLE_VALUE)
        return false;
    bool ok = ::FlushFileBuffers(file.handle) != 0;
    ok = file.closeHandle() && ok;
    if (!ok)
        return false;
    const std::wstring from = wide(file.tempPath);
    const std::wstring to = wide(file.target);
    // MoveFileExW rather than ReplaceFileW: a refused ReplaceFileW may leave a backup file of
    // its own behind (Wine's does), and there is no owner or mode to hand on. The new file takes
    // its access list from the folder, as the old one did.
    ok = ::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (ok)
        file.tempPath.clear();
    return ok;
}

// The old contents stay whole until the new ones are in memory and their room on disk is
// reserved; only then are they overwritten from the start and cut to the new length.
bool wholefile::overwrite(SystemFile& file, QByteArrayView contents) {
    const HANDLE handle = file.handle;
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const qint64 size = contents.size();
    LARGE_INTEGER end{};
    end.QuadPart = size;
    LARGE_INTEGER current{};
    bool ok = ::GetFileSizeEx(handle, &current) != 0;
    if (ok && size > current.QuadPart) {
        ok = ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) != 0 &&
             ::SetEndOfFile(handle) != 0;
    }
    LARGE_INTEGER start{};
    ok = ok && ::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) != 0 &&
         writeAll(handle, contents.data(), size) &&
         ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) != 0 && ::SetEndOfFile(handle) != 0 &&
         ::FlushFileBuffers(handle) != 0;
    return file.closeHandle() && ok;
}

bool wholefile::readCurrent(const SystemFile& file, QByteArray& out) {
    const HANDLE current = ::CreateFileW(wide(file.target).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (current == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(current, buffer, sizeof buffer, &n, nullptr)) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    ::CloseHandle(current);
    return ok;
}

bool wholefile::holdsFile(const QString& fileName) {
    const std::optional<Found> found = find(absolute(fileName));
    return found && isRegularFile(*found);
}

}  // namespace fudena
