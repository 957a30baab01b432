// The whole-file writer on Windows. The same promise as on POSIX systems, kept the Windows way:
// the new contents go to a temporary file beside the target, opened in binary mode and shared
// with nobody, are flushed to disk and only then take the target's place (MoveFileExW, replacing
// and writing through). There is no owner or mode to hand on. Every name goes through the
// wide-character calls, so a Japanese name is written as it is.
#include "platform/core/wholefile.h"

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

}  // namespace

class WholeFile::Private {
public:
    enum class Mode { Refused, Named, InPlace };

    class Output : public QIODevice {
    public:
        explicit Output(Private& owner) : m_owner(owner) {}
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 size) override {
            return m_owner.put(data, size) ? size : -1;
        }

    private:
        Private& m_owner;
    };

    Private() : output(*this) {}
    ~Private() {
        closeHandle();
        if (!tempPath.isEmpty())
            ::DeleteFileW(wide(tempPath).c_str());
    }

    void open(const QString& fileName, unsigned allowed);
    bool put(const char* data, qint64 size);
    bool commit();

    QString target;
    Mode mode = Mode::Refused;
    Kind kind = Kind::None;
    HANDLE handle = INVALID_HANDLE_VALUE;
    QString tempPath;
    QByteArray pending;  // in place: the whole new contents, written at commit
    bool failed = false;
    Output output;

private:
    bool createTemporary();
    bool closeHandle();
    bool commitReplacement();
    bool commitInPlace();
};

void WholeFile::Private::open(const QString& fileName, unsigned allowed) {
    if (fileName.isEmpty() || fileName.contains(QChar(u'\0')))
        return;
    target = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    const std::optional<Found> found = find(target);
    if (!found)
        return;
    if (!found->exists) {
        kind = Kind::None;
        if (createTemporary())
            mode = Mode::Named;
        return;
    }
    // Windows has no devices or FIFOs among ordinary names that a picture could go to; a folder
    // in the target's place is refused like on every system.
    if (!isRegularFile(*found))
        return;
    kind = Kind::File;
    // The read-only attribute is the file's own "do not change me"; it is honoured even where
    // the folder would let the file be replaced.
    if ((found->attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return;
    if (createTemporary()) {
        mode = Mode::Named;
        return;
    }
    if (!isRefusedFolder(::GetLastError()) || (allowed & InPlace) == 0)
        return;
    // A folder that takes no new file but lets its files be written: the only way left.
    handle = ::CreateFileW(wide(target).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        mode = Mode::InPlace;
}

// A name of its own in the target's folder, so the replacement stays on one volume. Shared with
// nobody while it is written. Short, as on POSIX systems: a target whose name is near the
// 255-character limit still gets one.
bool WholeFile::Private::createTemporary() {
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

bool WholeFile::Private::put(const char* data, qint64 size) {
    if (failed || mode == Mode::Refused)
        return false;
    if (mode == Mode::InPlace) {
        pending.append(data, size);
        return true;
    }
    if (!writeAll(handle, data, size))
        failed = true;
    return !failed;
}

bool WholeFile::Private::closeHandle() {
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    const bool ok = ::CloseHandle(handle) != 0;
    handle = INVALID_HANDLE_VALUE;
    return ok;
}

bool WholeFile::Private::commitReplacement() {
    bool ok = ::FlushFileBuffers(handle) != 0;
    ok = closeHandle() && ok;
    if (!ok)
        return false;
    const std::wstring from = wide(tempPath);
    const std::wstring to = wide(target);
    // MoveFileExW rather than ReplaceFileW: a refused ReplaceFileW may leave a backup file of
    // its own behind (Wine's does), and there is no owner or mode to hand on. The new file takes
    // its access list from the folder, as the old one did.
    ok = ::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (ok)
        tempPath.clear();
    return ok;
}

// The old contents stay whole until the new ones are in memory and their room on disk is
// reserved; only then are they overwritten from the start and cut to the new length.
bool WholeFile::Private::commitInPlace() {
    const qint64 size = pending.size();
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
         writeAll(handle, pending.constData(), size) &&
         ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) != 0 && ::SetEndOfFile(handle) != 0 &&
         ::FlushFileBuffers(handle) != 0;
    return closeHandle() && ok;
}

bool WholeFile::Private::commit() {
    if (mode == Mode::Refused || failed || handle == INVALID_HANDLE_VALUE)
        return false;
    return mode == Mode::InPlace ? commitInPlace() : commitReplacement();
}

WholeFile::WholeFile(const QString& fileName, unsigned allowed) : d(std::make_unique<Private>()) {
    d->open(fileName, allowed);
    if (d->mode != Private::Mode::Refused)
        d->output.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

WholeFile::~WholeFile() = default;

bool WholeFile::isOpen() const {
    return d->mode != Private::Mode::Refused;
}

WholeFile::Kind WholeFile::kind() const {
    return d->kind;
}

bool WholeFile::writesInPlace() const {
    return d->mode == Private::Mode::InPlace;
}

bool WholeFile::readCurrent(QByteArray& out) const {
    out.clear();
    if (d->kind != Kind::File)
        return true;
    const HANDLE file = ::CreateFileW(wide(d->target).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    ::CloseHandle(file);
    return ok;
}

QIODevice& WholeFile::device() {
    return d->output;
}

bool WholeFile::commit() {
    const bool ok = d->commit();
    d->output.close();
    d->mode = Private::Mode::Refused;
    return ok;
}

bool WholeFile::replacesFile(const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(QChar(u'\0')))
        return false;
    const std::optional<Found> found =
        find(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()));
    return found && isRegularFile(*found);
}

bool WholeFile::write(const QString& fileName, QByteArrayView contents, unsigned allowed) {
    WholeFile file(fileName, allowed);
    return file.isOpen() &&
           file.device().write(contents.data(), contents.size()) == contents.size() &&
           file.commit();
}

bool writeBlocks(QIODevice& out, std::span<const QByteArrayView> blocks) {
    for (const QByteArrayView block : blocks) {
        if (out.write(block.data(), block.size()) != block.size())
            return false;
    }
    return true;
}

// Windows has no unnamed files; the seam is kept so the tests build on both systems.
Replaceable<bool()>& WholeFile::unnamedTemporaries() {
    static Replaceable<bool()> seam([] { return false; });
    return seam;
}

}  // namespace fudena
