// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The whole-file writer as an attacker or an unlucky user meets it on a POSIX system: links
// planted in a shared folder, FIFOs, the longest names, a temporary file someone else would like
// to read, and writes cut short. Windows has its own cases in test_wholefile_windows.cpp.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>

#include "platform/core/wholefile.h"
#include "tests/common/nobody.h"
#include "tests/unit/unit_support.h"

namespace fudena {
namespace {

// The whole write in one go, as the settings file and a picture are written: open, write, commit.
bool writeWhole(const QString& fileName, QByteArrayView contents) {
    WholeFile file(fileName);
    return file.isOpen() &&
           file.device().write(contents.data(), contents.size()) == contents.size() &&
           file.commit();
}

// Somebody else, whom root hands files to: the user nobody.
constexpr uid_t kOtherUid = testusers::kNobodyUid;

// Handing a file to another user and sealing a folder both take root.
bool isRoot() {
    return ::geteuid() == 0;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

using WriterTest = unit::TempFolderTest;

// ---- links at the target -------------------------------------------------------------------

enum class LinkOwner { Us, Other, FolderOwner };

struct LinkCase {
    const char* name;
    bool stickyShared;  // a folder like /tmp: sticky and writable by everybody
    LinkOwner owner;
    bool dangling;
    bool followed;
};

class Links : public WriterTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(Links, AreFollowedOnlyWhereTheProtectedSymlinksRuleWould) {
    const LinkCase& c = GetParam();
    if (c.owner != LinkOwner::Us && !isRoot())
        GTEST_SKIP() << "a link or folder of another user's takes root to make";
    const QString shared = path("shared");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(encoded(shared).constData(), c.stickyShared ? 01777 : 0777), 0);
    const QString victim = path("notes.txt");
    unit::writeFile(victim, "the victim's notes");
    const QString pointedAt = c.dangling ? path("planted.bmp") : victim;
    const QString link = shared + "/pic.bmp";
    ASSERT_TRUE(QFile::link(pointedAt, link));
    if (c.owner == LinkOwner::FolderOwner) {
        ASSERT_EQ(::chown(encoded(shared).constData(), kOtherUid, kOtherUid), 0);
    }
    if (c.owner != LinkOwner::Us) {
        ASSERT_EQ(::lchown(encoded(link).constData(), kOtherUid, kOtherUid), 0);
    }

    EXPECT_EQ(WholeFile::replacesFile(link), c.followed && !c.dangling);
    const bool written = writeWhole(link, "picture");

    EXPECT_EQ(written, c.followed);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link itself was replaced";
    EXPECT_EQ(entriesOf(shared), QStringList{"pic.bmp"});
    if (c.followed) {
        EXPECT_EQ(unit::readFile(pointedAt), "picture");
    } else {
        EXPECT_EQ(unit::readFile(victim), "the victim's notes");
        EXPECT_FALSE(QFileInfo::exists(path("planted.bmp")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Links,
    testing::Values(
        LinkCase{"ForeignLinkInStickyFolder", true, LinkOwner::Other, false, false},
        LinkCase{"ForeignDanglingLinkInStickyFolder", true, LinkOwner::Other, true, false},
        LinkCase{"OwnLinkInStickyFolder", true, LinkOwner::Us, false, true},
        LinkCase{"OwnDanglingLinkInStickyFolder", true, LinkOwner::Us, true, true},
        LinkCase{"FolderOwnersLinkInStickyFolder", true, LinkOwner::FolderOwner, false, true},
        LinkCase{"ForeignLinkInPlainSharedFolder", false, LinkOwner::Other, false, true}),
    [](const auto& info) { return info.param.name; });

// ---- what the name holds -------------------------------------------------------------------

TEST_F(WriterTest, AFifoWithoutAReaderIsRefusedAtOnce) {
    const QString fifo = path("pipe.bmp");
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0600), 0);
    auto attempt = std::async(std::launch::async, [&] {
        WholeFile file(fifo);
        return file.isOpen();
    });
    if (attempt.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the write to a FIFO without a reader still waits after 10 s";
        std::_Exit(1);  // the waiting thread cannot be joined
    }
    EXPECT_FALSE(attempt.get());
    EXPECT_EQ(entries(), QStringList{"pipe.bmp"});
}

TEST_F(WriterTest, AFifoWithAReaderGetsTheBytes) {
    const QString fifo = path("pipe.bmp");
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0600), 0);
    const int reader = ::open(encoded(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeWhole(fifo, "picture"));
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 7);
    EXPECT_EQ(QByteArray(got), "picture");
    ::close(reader);
}

// A device that takes no bytes, as a full disk answers: the write fails at the latest at the
// commit, however the bytes came, and nothing written after a refusal counts as written.
TEST_F(WriterTest, AFullDeviceFailsTheCommitHoweverTheBytesCame) {
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    WholeFile small("/dev/full");
    ASSERT_TRUE(small.isOpen());
    small.device().write("picture");
    EXPECT_FALSE(small.commit());

    WholeFile large("/dev/full");
    ASSERT_TRUE(large.isOpen());
    EXPECT_EQ(large.device().write(QByteArray(1 << 20, 'p')), -1);
    EXPECT_EQ(large.device().write("x"), -1) << "a write after a refused one was taken";
    EXPECT_FALSE(large.commit());

    WholeFile gathered("/dev/full");
    ASSERT_TRUE(gathered.isOpen());
    const QByteArrayView rows[] = {"row 1", "row 2"};
    EXPECT_FALSE(gathered.writeGathered(rows));
    EXPECT_FALSE(gathered.commit());
}

// ---- the temporary file --------------------------------------------------------------------

class Temporary : public WriterTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        m_oldUmask = ::umask(022);
    }
    void TearDown() override { ::umask(m_oldUmask); }
    bool unnamed() const { return GetParam(); }
    mode_t m_oldUmask = 0;
};

// The longest name the folder takes can be saved, since the temporary name does not grow with
// it; nobody else can open the file while it is written; it gets the umask's mode at the end.
TEST_P(Temporary, IsOpenToNobodyElseAndEveryValidNameWorks) {
    auto named = WholeFile::unnamedTemporaries().replace([&] { return unnamed(); });
    const QString name(255, u'n');
    WholeFile file(path(name));
    ASSERT_TRUE(file.isOpen());
    ASSERT_EQ(file.device().write(QByteArray(100000, 'p')), 100000);

    const QStringList during = entries();
    if (unnamed() && !during.isEmpty())
        GTEST_SKIP() << "this file system has no unnamed files";
    if (!unnamed()) {
        ASSERT_EQ(during.size(), 1);
        EXPECT_LE(during[0].size(), 10) << during[0].toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(encoded(path(during[0])).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }

    ASSERT_TRUE(file.commit());
    EXPECT_EQ(entries(), QStringList{name});
    EXPECT_EQ(unit::readFile(path(name)), QByteArray(100000, 'p'));
    struct stat st {};
    ASSERT_EQ(::stat(encoded(path(name)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_FALSE(WholeFile(path(name + "x")).isOpen()) << "a name longer than the folder takes";
}

// A write dropped before its commit, failed, or killed leaves the old file and nothing else.
TEST_P(Temporary, AWriteCutShortLeavesNothingBehind) {
    auto named = WholeFile::unnamedTemporaries().replace([&] { return unnamed(); });
    const QString target = path("pic.bmp");
    unit::writeFile(target, "old picture");
    {
        WholeFile dropped(target);
        ASSERT_TRUE(dropped.isOpen());
        ASSERT_EQ(dropped.device().write(QByteArray(70000, 'n')), 70000);
    }
    EXPECT_EQ(unit::readFile(target), "old picture");
    EXPECT_EQ(entries(), QStringList{"pic.bmp"});

    if (!unnamed())
        GTEST_SKIP() << "the dropped write left nothing; a killed write is not tried with a named "
                        "temporary, which nobody is left to remove: only unnamed ones vanish";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WholeFile killed(target);
        killed.device().write(QByteArray(70000, 'k'));
        ::raise(SIGKILL);
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(unit::readFile(target), "old picture");
    EXPECT_EQ(entries(), QStringList{"pic.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, Temporary, testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

// ---- in place ------------------------------------------------------------------------------

// A folder that takes no new file, holding a file that may be written: the old contents stay
// whole until the commit, which leaves exactly the new ones, shorter or longer (and longer than
// the device gathers before it passes bytes on). A settings-like caller that does not allow it
// is refused.
TEST_F(WriterTest, InPlaceTheOldFileStaysWholeUntilTheCommit) {
    if (!isRoot())
        GTEST_SKIP() << "sealing a folder takes root";
    const QString folder = path("sealed");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sealed"));
    const QString target = folder + "/pic.bmp";
    unit::writeFile(target, "an old picture, longer than the new one");
    const unit::Immutable sealed(folder);
    if (!sealed)
        GTEST_SKIP() << "this file system cannot seal a folder";

    EXPECT_FALSE(WholeFile(target, WholeFile::FilesOnly).isOpen());
    const auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(encoded(target).constData(), &st), 0);
        return st.st_ino;
    };
    const ino_t written = inode();
    for (const QByteArray& picture : {QByteArray("short"), QByteArray(1 << 20, 'L')}) {
        const auto before = unit::readFile(target);
        WholeFile file(target);
        ASSERT_TRUE(file.isOpen());
        ASSERT_EQ(file.device().write(picture), picture.size());
        EXPECT_EQ(unit::readFile(target), before) << "the old file was touched before the commit";
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(unit::readFile(target), picture);
        EXPECT_EQ(inode(), written) << "the file was replaced, not written in place";
    }
    EXPECT_EQ(entriesOf(folder), QStringList{"pic.bmp"});
}

}  // namespace
}  // namespace fudena
