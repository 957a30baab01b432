#pragma once

// Files read and written whole, and made immutable, for the unit tests that work on real files.
#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "tests/common/filebytes.h"

namespace unit {

// A file's bytes; nothing when it cannot be read.
using testfiles::readFile;

// Fails the test when the file cannot be written.
inline void writeFile(const QString& path, const QByteArray& contents) {
    ASSERT_TRUE(testfiles::writeFile(path, contents)) << path.toStdString();
}

// The immutable attribute on a file or folder: nobody, root included, may then change it or
// what it holds. False where the file system or the rights do not allow it, and on systems
// without the attribute.
inline bool setImmutable(const QString& path, bool on) {
#if defined(_WIN32)
    // The read-only attribute: Windows refuses to change or delete such a file. It means nothing
    // on a folder.
    if (QFileInfo(path).isDir())
        return false;
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    return QFile::setPermissions(path, on ? readable : readable | QFileDevice::WriteOwner);
#elif !defined(__linux__)
    (void)path;
    (void)on;
    return false;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
#endif
}

}  // namespace unit
