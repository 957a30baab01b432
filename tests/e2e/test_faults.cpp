// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// What users and hostile files do to the real program: an unwritable or garbage settings file,
// saves that cannot succeed. Each shows its error and the program goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include "tests/common/nobody.h"
#include "tests/e2e/e2e_support.h"

namespace {

bool run(const QString& program, const QStringList& args) {
    return QProcess::execute(program, args) == 0;
}

class Faults : public e2e::ServerTest {
protected:
    // The application's error box is captioned with the executable's name.
    static QString errorBox(e2e::App& app, int timeoutMs = 10000) {
        return app.findWindow(QStringLiteral("fudena"), timeoutMs);
    }
    static void dismiss(e2e::App& app, const QString& box) {
        ASSERT_TRUE(app.focus(box));
        app.key(QStringLiteral("Return"));
        ASSERT_TRUE(e2e::waitFor(
            "the error box to close", [&] { return errorBox(app, 0).isEmpty(); },
            [&] { return app.describeWindows(); }));
        ASSERT_TRUE(app.focus(app.windowId()));
    }
};

TEST_F(Faults, AnUnwritableSettingsFileKeepsTheWindowOpenUntilItIsWritableAgain) {
    const QByteArray before("[Win]\r\nWidth=400\r\nHeight=500\r\nTop=20\r\nLeft=100\r\n");
    e2e::App app(server(), before);
    // Root ignores mode bits; the immutable attribute stops root too.
    ASSERT_TRUE(run(QStringLiteral("chattr"), {"+i", app.settingsPath()}));

    app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
    const QString box = errorBox(app);
    run(QStringLiteral("chattr"), {"-i", app.settingsPath()});
    ASSERT_FALSE(box.isEmpty()) << "no error box; windows " << app.describeWindows().toStdString();
    EXPECT_EQ(e2e::readFile(app.settingsPath()), before);

    // The window stayed: once the box is gone the program still draws.
    dismiss(app, box);
    const int inkBefore = app.inkOnScreen();
    app.drag(QPoint(30, 200), QPoint(12, 2), 20, 10);
    int ink = inkBefore;
    EXPECT_TRUE(e2e::waitFor(
        "a stroke drawn after the refused Quit",
        [&] {
            ink = app.inkOnScreen();
            return ink > inkBefore;
        },
        [&] {
            return QStringLiteral("%1 black pixels before, %2 after; fudena %3")
                .arg(inkBefore)
                .arg(ink)
                .arg(app.process().state() == QProcess::Running ? "running" : "exited");
        }));
    app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
    EXPECT_TRUE(app.waitForExit());
    EXPECT_TRUE(e2e::readFile(app.settingsPath()).value_or(QByteArray()).contains("FBold=0"));
}

TEST_F(Faults, ASettingsFileOfBinaryGarbageGivesTheDefaults) {
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919 + 13) % 256);
    garbage.insert(100, "\n[Win]\nWidth=\x00\xff\n", 16);
    e2e::App app(server(), garbage);
    EXPECT_EQ(app.geometry(), e2e::kDefaultBounds);
}

// Among them two traps that once took the program: another user's link in a shared sticky
// folder like /tmp, pointing at a file of ours, and a FIFO that nobody reads, which held the save
// forever.
TEST_F(Faults, SavesThatCannotSucceedAreReportedAndDrawingGoesOn) {
    e2e::App app(server());
    ASSERT_TRUE(QDir(app.folder()).mkdir(QStringLiteral("taken.bmp")));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/full"), app.folder() + QStringLiteral("/full.bmp")));
    const QString notes = app.folder() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(e2e::writeFile(notes, "the user's notes"));
    const QString shared = app.folder() + QStringLiteral("/shared");
    const QString planted = shared + QStringLiteral("/pic.bmp");
    ASSERT_TRUE(QDir(app.folder()).mkdir(QStringLiteral("shared")));
    ASSERT_TRUE(run(QStringLiteral("chmod"), {"1777", shared}));
    ASSERT_TRUE(QFile::link(notes, planted));
    // Root can make the link somebody else's; as anyone else the link is ours and is followed.
    const bool foreignLink =
        run(QStringLiteral("chown"), {"-h", QString::number(testusers::kNobodyUid), planted});
    ASSERT_TRUE(run(QStringLiteral("mkfifo"), {app.folder() + QStringLiteral("/pipe.bmp")}));
    QStringList names = {
        app.folder() + QStringLiteral("/missing/pic"), app.folder() + QStringLiteral("/taken"),
        app.folder() + QStringLiteral("/full.bmp"), app.folder() + QStringLiteral("/pipe.bmp")};
    if (foreignLink)
        names << planted;
    int y = 120;
    for (const QString& name : names) {
        const int inkBefore = app.inkOnScreen();
        app.drag(QPoint(30, y), QPoint(12, 2), 20, 10);
        y += 60;
        ASSERT_GT(app.inkOnScreen(), inkBefore)
            << "drawing stopped before saving " << name.toStdString();
        app.saveAs(name);
        const QString box = errorBox(app);
        ASSERT_FALSE(box.isEmpty()) << "no error for " << name.toStdString();
        dismiss(app, box);
    }
    EXPECT_FALSE(QFile::exists(app.folder() + QStringLiteral("/missing")));
    EXPECT_EQ(e2e::readFile(notes), QByteArray("the user's notes"))
        << e2e::listing(app.folder()).toStdString();
    const int inkBefore = app.inkOnScreen();
    app.drag(QPoint(30, y), QPoint(12, 2), 20, 10);
    EXPECT_GT(app.inkOnScreen(), inkBefore);
}

// A disk that fills up while the picture is written: the old picture stays whole.
TEST_F(Faults, ASaveOverAPictureOnAFullDiskKeepsTheOldPicture) {
    e2e::App app(server());
    const QString disk = app.folder() + QStringLiteral("/disk");
    ASSERT_TRUE(QDir(app.folder()).mkdir(QStringLiteral("disk")));
    if (!run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=256k", "tmpfs", disk}))
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const auto unmount = qScopeGuard([&] { run(QStringLiteral("umount"), {disk}); });
    const QString picture = disk + QStringLiteral("/old.bmp");
    QByteArray old("BM");
    old += QByteArray(20000, '\x5a');
    ASSERT_TRUE(e2e::writeFile(picture, old));
    // Fill what is left; the page's picture is far larger than the small disk anyway.
    QFile filler(disk + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    app.drag(QPoint(30, 150), QPoint(12, 2), 20, 10);
    app.saveAs(picture);
    const QString question = app.findWindow(QStringLiteral("警告"));
    ASSERT_FALSE(question.isEmpty())
        << "no overwrite question; " << app.describeWindows().toStdString();
    ASSERT_TRUE(app.focus(question));
    app.key(QStringLiteral("alt+y"));
    const QString box = errorBox(app);
    ASSERT_FALSE(box.isEmpty()) << "no error box; " << app.describeWindows().toStdString();
    dismiss(app, box);

    EXPECT_EQ(e2e::readFile(picture), old) << e2e::listing(disk).toStdString();
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("old.bmp")}))
        << e2e::listing(disk).toStdString();
}

}  // namespace
