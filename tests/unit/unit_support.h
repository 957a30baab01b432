// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// Files read and written whole, a temporary folder for each test, and files made immutable, for
// the unit tests that work on real files.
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
#include <QStringList>
#include <utility>

#include "tests/common/filebytes.h"
#include "tests/common/tempfolder.h"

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

// The immutable attribute on a file or folder for as long as the guard lives, cleared again
// however the test ends: a failed assertion or a thrown exception must never leave behind a file
// or folder in the temporary folder that even root cannot delete.
//     const unit::Immutable sealed(folder);
//     if (!sealed)
//         GTEST_SKIP() << "...";
class Immutable {
public:
    explicit Immutable(QString path) : m_path(std::move(path)), m_on(setImmutable(m_path, true)) {}
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    ~Immutable() { lift(); }

    // Whether the attribute is on: false where it could not be set, and once lifted.
    explicit operator bool() const { return m_on; }
    // Clears the attribute before the guard ends; false when it is still on.
    bool lift() {
        if (m_on)
            m_on = !setImmutable(m_path, false);
        return !m_on;
    }

private:
    QString m_path;
    bool m_on;
};

// A test that works in a folder of its own, `m_dir`, made empty for it and removed after it; a
// folder that could not be removed fails the test and is named.
class TempFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()) << m_dir.errorString().toStdString(); }
    void TearDown() override { EXPECT_TRUE(m_dir.remove()) << m_dir.errorString().toStdString(); }

    // A path inside the folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Everything the folder holds, hidden files included.
    QStringList entries() const { return m_dir.entries(); }

    testfiles::TempFolder m_dir;
};

}  // namespace unit
