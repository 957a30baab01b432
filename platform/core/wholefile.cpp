#include "platform/core/wholefile.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace fudena::wholefile {

namespace {

// A name of its own in the target's folder: the rename that ends the write stays within one
// file system, which is what makes it all-or-nothing.
int createTemporary(const QByteArray& target, QByteArray& tempPath) {
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = directoryOf(target) + "/." + base + '.' +
                   QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return -1;
}

}  // namespace

QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return ".";
    }
    return slash == 0 ? QByteArray("/") : path.first(slash);
}

std::optional<QByteArray> followLinks(QByteArray path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 256), Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
            if (n < 0) {
                return std::nullopt;
            }
            if (n < target.size()) {
                target.truncate(n);
                break;
            }
            target.resize(target.size() * 2);
        }
        path = target.startsWith('/') ? target : directoryOf(path) + '/' + target;
    }
    return std::nullopt;  // a loop of links
}

bool readAll(int fd, QByteArray& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return true;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        out.append(buffer, n);
    }
}

bool writeAll(int fd, QByteArrayView data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += n;
    }
    return true;
}

Replacement::Replacement(const QByteArray& target, const struct stat* replaced)
    : m_target(target), m_keepMode(replaced != nullptr) {
    if (replaced != nullptr)
        m_replaced = *replaced;
    m_fd = createTemporary(m_target, m_tempPath);
    if (m_fd < 0)
        m_error = errno;
}

Replacement::~Replacement() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempPath.constData());
    }
}

bool Replacement::commit() {
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    m_fd = -1;
    bool ok = true;
    if (m_keepMode) {
        ok = ::fchmod(fd, m_replaced.st_mode & 07777) == 0;
        // Only a privileged process can hand the file back to its owner; others already are it.
        // A failure leaves the file with our ownership, which is no reason to refuse the write.
        if (ok && ::geteuid() == 0 && ::fchown(fd, m_replaced.st_uid, m_replaced.st_gid) != 0) {
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(m_tempPath.constData(), m_target.constData()) == 0;
    if (!ok) {
        ::unlink(m_tempPath.constData());
        return false;
    }
    // Make the rename itself durable; the file is already complete either way.
    const int dirFd = ::open(directoryOf(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool replace(const QByteArray& target, QByteArrayView contents, const struct stat* replaced) {
    Replacement replacement(target, replaced);
    return replacement.isOpen() && writeAll(replacement.fd(), contents) && replacement.commit();
}

}  // namespace fudena::wholefile
