// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// A save replaces the old picture only once the new one is complete: a write that fails half
// way leaves the old file byte for byte, and a finished one keeps the old file's permissions and
// the symbolic link it was reached through. File size limits, modes, links and sealed folders
// are POSIX systems' own; Windows has its cases in test_wholefile_windows.cpp.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <csignal>

#include "export/saveformat.h"
#include "platform/core/platformerror.h"
#include "tests/unit/unit_support.h"

namespace fudena {
namespace {

QImage stripedPage() {
    QImage page(64, 48, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < page.height(); y += 4)
        page.setPixel(y % 64, y, qRgb(0, 0, 0));
    return page;
}

class WholeSave : public unit::TempFolderTest, public testing::WithParamInterface<int> {};

// The file size limit turns every write past it into a failure (EFBIG), as a disk that fills up
// half way would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

TEST_P(WholeSave, AWriteThatFailsHalfWayLeavesTheOldPictureAndNoLeftovers) {
    const QString fileName = path("pic");
    const QByteArray old(5000, 'o');
    unit::writeFile(fileName, old);

    try {
        const FileSizeLimit limit(200);
        ASSERT_TRUE(limit.isSet());
        saveImage(stripedPage(), GetParam(), 100, fileName);
        ADD_FAILURE() << "the save reported success";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("ストリームへの書き込みエラー"));
    }
    EXPECT_EQ(unit::readFile(fileName), old);
    EXPECT_EQ(entries(), QStringList{"pic"});
}

TEST_P(WholeSave, TheNewPictureKeepsTheOldPermissionsAndLink) {
    const QString real = path("real.pic");
    const QString link = path("link.pic");
    unit::writeFile(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link("real.pic", link));

    saveImage(stripedPage(), GetParam(), 100, link);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    const QByteArray written = unit::readFile(real).value_or(QByteArray());
    EXPECT_GT(written.size(), 100);
    EXPECT_EQ(written.left(2), GetParam() == kSaveBmp ? QByteArray("BM") : QByteArray("\xFF\xD8"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), (QStringList{"link.pic", "real.pic"}));
}

// A folder that takes no new file, holding a file that may be written: the picture is written in
// place, as it can only be.
TEST_P(WholeSave, AFolderThatTakesNoNewFileIsWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "sealing a folder takes root";
    const QString folder = path("sealed");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sealed"));
    const QString fileName = folder + "/pic";
    unit::writeFile(fileName, "old");
    const unit::Immutable sealed(folder);
    if (!sealed)
        GTEST_SKIP() << "this file system cannot seal a folder";

    saveImage(stripedPage(), GetParam(), 100, fileName);

    EXPECT_GT(unit::readFile(fileName).value_or(QByteArray()).size(), 100);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"pic"});
}

INSTANTIATE_TEST_SUITE_P(Formats, WholeSave, testing::Values(kSaveBmp, kSaveJpeg),
                         [](const auto& info) { return info.param == kSaveBmp ? "Bmp" : "Jpeg"; });

}  // namespace
}  // namespace fudena
