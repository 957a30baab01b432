// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The whole-file writer's system half on POSIX systems (see wholefile_system.h).
#include "platform/core/wholefile_system.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace fudena {

namespace {

// The same bound the kernel sets on a path's links.
constexpr int kMaxLinks = 40;
// A device or FIFO that takes nothing for this long fails the write instead of holding the
// program forever.
constexpr int kStallMs = 5000;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// Where a name ends up: an open folder and a name in it that is not a link.
struct Resolved {
    Fd dir;
    QByteArray name;
    bool exists = false;
    struct stat st {};
};

// The kernel's protected-symlinks rule: in a sticky folder that everybody may write, a link is
// followed only by its owner or when it belongs to the folder's owner, so that nobody can plant
// a link there for somebody else to write through.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::optional<QByteArray> readLink(int dir, const QByteArray& name) {
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(dir, name.constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n >= target.size())
        return std::nullopt;
    target.truncate(n);
    return target;
}

// Follows the links at the end of the path ourselves, one by one under the rule; links inside
// the folder part are the kernel's to follow.
std::optional<Resolved> resolve(QByteArray path) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0    ? QByteArray(".")
                                  : slash == 0 ? "/"
                                               : path.first(slash);
        Resolved r;
        r.name = path.mid(slash + 1);
        if (r.name.isEmpty() || r.name == "." || r.name == "..")
            return std::nullopt;
        r.dir = Fd(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!r.dir)
            return std::nullopt;
        if (::fstatat(r.dir.get(), r.name.constData(), &r.st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::optional(std::move(r)) : std::nullopt;
        r.exists = true;
        if (!S_ISLNK(r.st.st_mode))
            return r;
        struct stat folderSt {};
        if (::fstat(r.dir.get(), &folderSt) != 0 || !mayFollow(folderSt, r.st))
            return std::nullopt;
        const std::optional<QByteArray> target = readLink(r.dir.get(), r.name);
        if (!target)
            return std::nullopt;
        path = target->startsWith('/') ? *target : folder + '/' + *target;
    }
    return std::nullopt;  // a loop of links
}

// The one write loop: writes the blocks one after another, going on after interrupted and
// partial writes, and waits a bounded time for a device or FIFO that is not ready.
bool writeAll(int fd, std::span<const QByteArrayView> blocks) {
    std::vector<iovec> pending;
    pending.reserve(blocks.size());
    for (const QByteArrayView block : blocks) {
        if (!block.isEmpty())
            pending.push_back({const_cast<char*>(block.data()), size_t(block.size())});
    }
    size_t first = 0;
    while (first < pending.size()) {
        const int count = int(std::min<size_t>(pending.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd, &pending[first], count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            int r = 0;
            do {
                r = ::poll(&ready, 1, kStallMs);
            } while (r < 0 && errno == EINTR);
            if (r > 0 && (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0)
                continue;
            return false;
        }
        if (n <= 0)
            return false;
        for (size_t left = size_t(n); left > 0;) {
            iovec& head = pending[first];
            if (left >= head.iov_len) {
                left -= head.iov_len;
                ++first;
            } else {
                head.iov_base = static_cast<char*>(head.iov_base) + left;
                head.iov_len -= left;
                left = 0;
            }
        }
    }
    return true;
}

bool readAll(int fd, QByteArray& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out.append(buffer, n);
    }
}

// A FIFO whose reader went away raises SIGPIPE, which would end the program: it is held back
// while we write and then taken off the queue.
class QuietPipe {
public:
    QuietPipe() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        m_blocked = pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old) == 0;
    }
    ~QuietPipe() {
        if (!m_blocked)
            return;
        if (!m_wasPending) {
            const timespec none{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    QuietPipe(const QuietPipe&) = delete;
    QuietPipe& operator=(const QuietPipe&) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_wasPending = false;
    bool m_blocked = false;
};

mode_t currentUmask() {
    // Read where the system shows it, for asking with umask() changes it for every thread.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Short, so that every name the folder takes can be replaced; hidden, and never one a user picks.
QByteArray temporaryName() {
    return ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

bool isRefusedFolder(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Unnamed files need /proc to be given a name by an unprivileged process.
bool unnamedFilesUsable() {
    return WholeFile::unnamedTemporaries()() && ::access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

struct wholefile::SystemFile {
    explicit SystemFile(Resolved found) : resolved(std::move(found)) {}
    ~SystemFile() {
        if (!tempName.isEmpty())
            ::unlinkat(resolved.dir.get(), tempName.constData(), 0);
    }

    void open(unsigned allowed);
    bool createTemporary();
    bool openTarget(int flags);
    bool giveModeAndOwner();
    bool nameUnnamed();

    Resolved resolved;
    Route route = Route::Refused;
    WholeFile::Kind kind = WholeFile::Kind::None;
    Fd fd;
    bool unnamed = false;  // the temporary file has no name until the commit links it
    QByteArray tempName;   // a named temporary file, until it takes the target's name
};

void wholefile::SystemFile::open(unsigned allowed) {
    const struct stat& st = resolved.st;
    if (!resolved.exists) {
        createTemporary();
        return;
    }
    if (S_ISREG(st.st_mode)) {
        kind = WholeFile::Kind::File;
        // Renaming over a file needs no right to write it; a file we may not write is not ours
        // to replace.
        if (::faccessat(resolved.dir.get(), resolved.name.constData(), W_OK, AT_EACCESS) != 0 ||
            (st.st_mode & S_IWUSR) == 0)
            return;
        if (createTemporary() || !isRefusedFolder(errno) || (allowed & WholeFile::InPlace) == 0)
            return;
        // Only a folder that refuses new files comes here; a full disk never does, for then the
        // old file could be cut and not refilled.
        if (openTarget(O_WRONLY))
            route = Route::InPlace;
        return;
    }
    const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode);
    if (!device || (allowed & WholeFile::Devices) == 0)
        return;
    kind = WholeFile::Kind::Device;
    // Without a reader a FIFO refuses at once instead of waiting for one.
    if (openTarget(O_WRONLY | O_NONBLOCK))
        route = Route::Device;
}

bool wholefile::SystemFile::openTarget(int flags) {
    int opened = -1;
    do {
        opened =
            ::openat(resolved.dir.get(), resolved.name.constData(), flags | O_NOFOLLOW | O_CLOEXEC);
    } while (opened < 0 && errno == EINTR);
    fd = Fd(opened);
    return bool(fd);
}

bool wholefile::SystemFile::createTemporary() {
    const int dir = resolved.dir.get();
    if (unnamedFilesUsable()) {
        const int opened = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (opened >= 0) {
            fd = Fd(opened);
            unnamed = true;
            route = Route::Replace;
            return true;
        }
        // Any other answer means this file system has no unnamed files.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
            return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName();
        const int opened = ::openat(dir, name.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (opened >= 0) {
            fd = Fd(opened);
            tempName = name;
            route = Route::Replace;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool wholefile::SystemFile::giveModeAndOwner() {
    const int file = fd.get();
    if (kind != WholeFile::Kind::File) {
        // An unnamed file was made with the mode the umask leaves; a named one is 0600 until now.
        return unnamed || ::fchmod(file, 0666 & ~currentUmask()) == 0;
    }
    // Only a privileged process can hand the file back to its owner; others already are it. A
    // failure leaves the file with our ownership, which is no reason to refuse the write. The
    // owner comes first, for a change of owner may clear mode bits.
    if (::geteuid() == 0 && ::fchown(file, resolved.st.st_uid, resolved.st.st_gid) != 0) {
    }
    return ::fchmod(file, resolved.st.st_mode & 07777) == 0;
}

// Gives the unnamed file the target's name. A name cannot be linked over an existing one, so a
// replaced file is reached through a temporary name and a rename; that name lives for two calls.
bool wholefile::SystemFile::nameUnnamed() {
    const int dir = resolved.dir.get();
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
    const auto link = [&](const QByteArray& name) {
        return ::linkat(AT_FDCWD, self.constData(), dir, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (kind == WholeFile::Kind::None) {
        if (link(resolved.name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName();
        if (link(name)) {
            if (::renameat(dir, name.constData(), dir, resolved.name.constData()) == 0)
                return true;
            ::unlinkat(dir, name.constData(), 0);
            return false;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void wholefile::Discard::operator()(SystemFile* file) const {
    delete file;
}

wholefile::Opened wholefile::open(const QString& fileName, unsigned allowed) {
    std::optional<Resolved> found = resolve(QFile::encodeName(fileName));
    if (!found)
        return {};
    std::unique_ptr<SystemFile, Discard> file(new SystemFile(std::move(*found)));
    file->open(allowed);
    const Route route = file->route;
    const WholeFile::Kind kind = file->kind;
    return {std::move(file), route, kind};
}

bool wholefile::append(SystemFile& file, std::span<const QByteArrayView> blocks) {
    std::optional<QuietPipe> quiet;
    if (file.route == Route::Device)
        quiet.emplace();
    return writeAll(file.fd.get(), blocks);
}

bool wholefile::commit(SystemFile& file) {
    if (!file.fd)
        return false;
    if (file.route == Route::Device) {
        // Devices take no fsync as files do; what they took is taken.
        return ::close(file.fd.release()) == 0 || errno == EINTR;
    }
    const int dir = file.resolved.dir.get();
    bool ok = file.giveModeAndOwner() && ::fsync(file.fd.get()) == 0;
    if (file.unnamed) {
        ok = ok && file.nameUnnamed();
        file.fd.reset();
    } else {
        ok = ::close(file.fd.release()) == 0 && ok;
        ok = ok &&
             ::renameat(dir, file.tempName.constData(), dir, file.resolved.name.constData()) == 0;
        if (ok)
            file.tempName.clear();
    }
    if (!ok)
        return false;
    // Make the new name itself durable; the file is already complete either way.
    const Fd folder(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        ::fsync(folder.get());
    return true;
}

// The old contents stay whole until the new ones are in memory and their room on disk is
// reserved; only then are they overwritten from the start and cut to the new length.
bool wholefile::overwrite(SystemFile& file, QByteArrayView contents) {
    if (!file.fd)
        return false;
    const int fd = file.fd.get();
    const qint64 size = contents.size();
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return false;
    }
    const bool ok = writeAll(fd, std::span(&contents, 1)) && ::ftruncate(fd, off_t(size)) == 0 &&
                    ::fsync(fd) == 0;
    return (::close(file.fd.release()) == 0) && ok;
}

bool wholefile::readCurrent(const SystemFile& file, QByteArray& out) {
    const Resolved& found = file.resolved;
    const Fd current(::openat(found.dir.get(), found.name.constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // The same file that was found at the start, not one put in its place since.
    if (!current || ::fstat(current.get(), &st) != 0 || st.st_dev != found.st.st_dev ||
        st.st_ino != found.st.st_ino)
        return false;
    return readAll(current.get(), out);
}

bool wholefile::holdsFile(const QString& fileName) {
    const std::optional<Resolved> found = resolve(QFile::encodeName(fileName));
    return found && found->exists && S_ISREG(found->st.st_mode);
}

}  // namespace fudena
