// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// What the user sees and does on a real X server: the tool bar's colour, the save dialog in
// Japanese keeping the typed name, and the end of the session by signal.
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <csignal>
#include <cstring>
#include <optional>

#include "tests/e2e/e2e_support.h"

namespace {

const QByteArray kSettings = "[Win]\r\nWidth=420\r\nHeight=480\r\nTop=30\r\nLeft=60\r\n";

class Desktop : public e2e::ServerTest {};

TEST_F(Desktop, ToolBarIsTheMenuBarsGreyUnderItsEdgeLine) {
    e2e::App app(server());
    const QImage shot = app.screenshot();
    ASSERT_FALSE(shot.isNull());
    // Right of the last tool button: the menu bar, its lower edge and the tool bar's top edge
    // line, then the tool bar itself, then the white page.
    const int x = shot.width() - 10;
    const QRgb grey = shot.pixel(x, 3);
    ASSERT_NE(grey, qRgb(255, 255, 255));
    int y = 3;
    while (y < shot.height() && shot.pixel(x, y) == grey)
        ++y;
    const int menuEnd = y;
    while (y < menuEnd + 3 && shot.pixel(x, y) != grey)
        ++y;  // edge lines
    int bar = 0;
    while (y + bar < shot.height() && shot.pixel(x, y + bar) == grey)
        ++bar;
    const QString path = QDir::temp().filePath(QStringLiteral("fudena-toolbar.png"));
    shot.save(path);
    EXPECT_GE(bar, 26) << "the tool bar below row " << menuEnd << " is " << bar
                       << " rows of the menu bar's grey; screenshot " << path.toStdString();
    EXPECT_EQ(shot.pixel(x, y + bar + 2), qRgb(255, 255, 255)) << path.toStdString();
}

TEST_F(Desktop, SaveDialogSpeaksJapaneseAndKeepsTheTypedNameAcrossEntries) {
    e2e::App app(server());
    app.key(QStringLiteral("ctrl+s"));
    const QString dialog = app.findWindow(QStringLiteral("名前を付けて保存"));
    ASSERT_FALSE(dialog.isEmpty()) << "no save dialog titled 名前を付けて保存 ("
                                   << app.visibleWindows() << " windows of the program)";
    ASSERT_TRUE(app.focus(dialog));
    const QString typed = app.folder() + QStringLiteral("/pic.bmp");
    e2e::run(server(), QStringLiteral("xdotool"), {"type", "--delay", "5", typed});
    // The file-type list by keyboard: its label's access key, then Alt+Down opens it; its second
    // entry ("all files", first pattern "*.*") is picked with Down and Return.
    // A window that was not there before: on a slow machine the name field's completion list
    // may still be up when the windows are counted, and it closes as the file-type list opens.
    const QStringList before = app.visibleWindowIds();
    ASSERT_TRUE(app.keysWithEffect({QStringLiteral("alt+t"), QStringLiteral("alt+Down")}, dialog,
                                   "the file-type list to open", [&] {
                                       const QStringList now = app.visibleWindowIds();
                                       return std::any_of(
                                           now.begin(), now.end(),
                                           [&](const QString& id) { return !before.contains(id); });
                                   }));
    app.keys({"Down", "Return"});
    ASSERT_TRUE(app.focus(dialog));
    app.key(QStringLiteral("Return"));
    const bool saved = e2e::waitUntil([&] { return QFile(typed).size() > 54; });
    EXPECT_TRUE(saved) << "in " << app.folder().toStdString() << ": "
                       << QDir(app.folder()).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(app.folder() + QStringLiteral("/pic.*.bmp")));
    EXPECT_FALSE(QFile::exists(typed + QStringLiteral(".bmp")));
}

// A desktop that ends the session by signal, the terminal that started the program closing, or
// Ctrl+C in that terminal.
TEST_F(Desktop, SigtermSighupAndSigintWriteTheSettingsAndEnd) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        e2e::App app(server(), kSettings);
        ASSERT_EQ(::kill(static_cast<pid_t>(app.process().processId()), signal), 0);
        ASSERT_TRUE(app.waitForExit()) << "still running after the signal";
        EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(e2e::readFile(app.settingsPath()),
                  kSettings + "WinState=0\r\n[Option]\r\nFBold=0\r\n");
    }
}

TEST_F(Desktop, SigtermWithAnUnwritableSettingsFileStillEndsAndSaysWhy) {
    // The program's standard error is this test's: it is caught in a file for the time.
    QTemporaryFile caught;
    ASSERT_TRUE(caught.open());
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(caught.handle(), STDERR_FILENO);
    std::optional<QByteArray> settings;
    bool ended = false;
    QString path;
    {
        e2e::App app(server(), kSettings);
        path = app.settingsPath();
        // Root ignores mode bits; the immutable attribute stops root too.
        EXPECT_EQ(QProcess::execute(QStringLiteral("chattr"), {"+i", path}), 0);
        ::kill(static_cast<pid_t>(app.process().processId()), SIGTERM);
        ended = app.waitForExit();
        QProcess::execute(QStringLiteral("chattr"), {"-i", path});
        settings = e2e::readFile(path);
    }
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedErr);
    EXPECT_TRUE(ended) << "still running after SIGTERM";
    EXPECT_EQ(settings, kSettings);
    caught.seek(0);
    const QString err = QString::fromLocal8Bit(caught.readAll());
    EXPECT_TRUE(err.contains(path + QStringLiteral(" に書き込めません")))
        << "standard error: " << err.toStdString();
}

}  // namespace
