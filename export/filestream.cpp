#include "export/filestream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/core/platformerror.h"

namespace fudena {

namespace {

[[noreturn]] void raiseWriteError() {
    throw PlatformError(QStringLiteral("ストリームへの書き込みエラー"));
}

}  // namespace

FileStream::FileStream(const QString& fileName) {
    const auto createError = [&] {
        return PlatformError(QStringLiteral("ファイル %1 を作成できません").arg(fileName));
    };
    // A NUL inside the name would silently cut the path short and write some other file.
    if (fileName.isEmpty() || fileName.contains(QChar(u'\0')))
        throw createError();
    const QByteArray path = QFile::encodeName(fileName);
    const std::optional<QByteArray> target = wholefile::followLinks(path);
    if (!target)
        throw createError();

    struct stat st {};
    if (::stat(target->constData(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            // Renaming over a file needs no right to write it; a file we may not write is not
            // ours to replace.
            if (::access(target->constData(), W_OK) != 0)
                throw createError();
            m_replacement = std::make_unique<wholefile::Replacement>(*target, &st);
        }
    } else if (errno == ENOENT) {
        m_replacement = std::make_unique<wholefile::Replacement>(*target, nullptr);
    }
    if (m_replacement && m_replacement->isOpen())
        return;
    // Only a refused folder falls back to writing in place; a full disk never does, for then the
    // old file would be emptied and not refilled.
    if (m_replacement && m_replacement->error() != EACCES && m_replacement->error() != EPERM)
        throw createError();
    m_replacement.reset();
    do {
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw createError();
}

FileStream::~FileStream() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int FileStream::fd() const {
    return m_replacement ? m_replacement->fd() : m_fd;
}

qint64 FileStream::write(std::span<const QByteArrayView> blocks) {
    std::vector<iovec> pending;
    pending.reserve(blocks.size());
    for (const QByteArrayView block : blocks) {
        if (!block.isEmpty()) {
            pending.push_back({const_cast<char*>(block.data()), size_t(block.size())});
        }
    }
    // The kernel may take less than asked (a signal, the per-call size limit) without failing;
    // only an error or no progress at all ends the block early.
    qint64 written = 0;
    size_t first = 0;
    while (first < pending.size()) {
        const int count = int(std::min<size_t>(pending.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd(), &pending[first], count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += n;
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
    return written;
}

void FileStream::writeBuffer(std::span<const QByteArrayView> blocks) {
    qint64 wanted = 0;
    for (const QByteArrayView block : blocks) {
        wanted += block.size();
    }
    if (write(blocks) != wanted) {
        raiseWriteError();
    }
}

void FileStream::close() {
    if (m_replacement) {
        const bool committed = m_replacement->commit();
        m_replacement.reset();
        if (!committed)
            raiseWriteError();
        return;
    }
    const int fd = m_fd;
    if (fd < 0) {
        return;
    }
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        raiseWriteError();
    }
}

}  // namespace fudena
