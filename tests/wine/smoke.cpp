// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The packed Windows program as a user unpacks it, under Wine on the test's own X server: it
// starts with the settings file beside it, draws a stroke, saves it as BMP through the system's
// own save dialog (Wine's, here) and writes its settings at Quit with Windows line ends and the
// window's bounds.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/wine/wine_support.h"

namespace {

using e2e::run;
using e2e::waitFor;

bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

class WineSmoke : public e2e::ServerTest {
protected:
    void SetUp() override {
        if (winetest::stagedFolder().isEmpty() ||
            !QFileInfo::exists(winetest::stagedFolder() + "/fudena.exe"))
            GTEST_SKIP() << "FUDENA_WIN_DIR names no packed Windows folder; scripts/windows.sh "
                            "sets it";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(copyFolder(winetest::stagedFolder(), folder()))
            << "cannot copy " << winetest::stagedFolder().toStdString();
        // Wine's desktop belongs to the first program of a Wine session and keeps that program's
        // display, none for the tests before this one: a session of our own starts on our X
        // server.
        ASSERT_GE(QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("-k")}), 0)
            << "wineserver -k did not run";
        QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("-w")});
    }

    void TearDown() override {
        if (HasFailure())
            leaveEvidence();
        if (m_wine.state() != QProcess::NotRunning) {
            m_wine.kill();
            m_wine.waitForFinished(5000);
        }
    }

    QString folder() const { return m_dir.filePath(QStringLiteral("fudena")); }
    QString settings() const { return folder() + QStringLiteral("/fudena.ini"); }
    // Where the pictures go: a folder with a Japanese name, as many users' are.
    QString pictures() const { return folder() + QStringLiteral("/書道"); }

    // Wine with the X server of this test; WINEPREFIX comes from scripts/windows.sh.
    QProcessEnvironment wineEnvironment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), server().display());
        // Wine names the files of the Linux side in the locale's character set: in "C" a
        // Japanese folder name would not survive the way there and back.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // Only the packed folder's own DLLs, as on a Windows machine.
        env.remove(QStringLiteral("WINEPATH"));
        return env;
    }

    void start() {
        m_wine.setProcessEnvironment(wineEnvironment());
        m_wine.setWorkingDirectory(folder());
        m_wine.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wine.start(QStringLiteral("wine"), {folder() + QStringLiteral("/fudena.exe")});
        ASSERT_TRUE(m_wine.waitForStarted(10000)) << "wine did not start";
        // Wine's first start in a prefix can take long; the window shows the program is up.
        ASSERT_TRUE(waitFor(
            "the Fudena window under Wine",
            [&] {
                m_window = e2e::windowNamed(server(), QStringLiteral("Fudena"));
                return !m_window.isEmpty();
            },
            [&] {
                return QStringLiteral("wine is ") + (m_wine.state() == QProcess::NotRunning
                                                         ? QStringLiteral("gone")
                                                         : QStringLiteral("running"));
            },
            120000));
        run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
    }

    // Quit from the file menu by keyboard; the settings are written on the way out.
    void quitByKeyboard() {
        key(QStringLiteral("alt+f"));
        key(QStringLiteral("x"));
        ASSERT_TRUE(waitFor(
            "the program to end after Quit from the keyboard",
            [&] { return m_wine.state() == QProcess::NotRunning || m_wine.waitForFinished(100); },
            {}, 30000));
    }
    void key(const QString& keys) { winetest::key(server(), keys); }
    void type(const QString& text) { winetest::type(server(), text); }
    QStringList titledWindows() { return winetest::titledWindows(server()); }
    QString newWindow(const QStringList& others = {}) {
        return winetest::newWindow(server(), m_window, others);
    }
    QString openSaveDialog() { return winetest::openSaveDialog(server(), m_window); }

    // The dialog as it shows itself, for a person to look at, whatever the outcome: taken once
    // two pictures in a row agree, so the folder's contents have been drawn.
    void photograph(const QString& window, const QString& name) {
        const QString shot = QStringLiteral(E2E_EVIDENCE_DIR) + u'/' + name;
        QDir().mkpath(QStringLiteral(E2E_EVIDENCE_DIR));
        QImage last;
        const bool settled = e2e::waitUntil(
            [&] {
                const QImage now = e2e::grabWindow(server(), window);
                const bool same = !now.isNull() && now == last;
                last = now;
                return same;
            },
            15000);
        if (last.isNull() || !last.save(shot))
            std::printf("no screenshot of the save dialog (window %s)\n", qPrintable(window));
        else
            std::printf("save dialog screenshot%s: %s\n", settled ? "" : " (still changing)",
                        qPrintable(shot));
    }

    void leaveEvidence() {
        const QString shot = QStringLiteral(E2E_EVIDENCE_DIR) + QStringLiteral("/wine_smoke.png");
        QDir().mkpath(QStringLiteral(E2E_EVIDENCE_DIR));
        e2e::grabWindow(server(), QStringLiteral("root")).save(shot);
        std::printf(
            "screenshot: %s\nwindows: %s\nfolder %s:\n%s\nfolder %s:\n%s\n"
            "settings file:\n%s\n",
            qPrintable(shot), qPrintable(titledWindows().join(QStringLiteral(", "))),
            qPrintable(folder()), qPrintable(e2e::listing(folder())), qPrintable(pictures()),
            qPrintable(e2e::listing(pictures())),
            e2e::readFile(settings()).value_or("(none)").constData());
    }

    QTemporaryDir m_dir;
    QProcess m_wine;
    QString m_window;
};

// A window last closed on a monitor that is gone starts on the screen, moved the least, and the
// keyboard reaches its menu: Quit writes where it really is.
TEST_F(WineSmoke, AWindowStoredOffEveryScreenOpensOnItAndQuitsByTheKeyboard) {
    ASSERT_TRUE(e2e::writeFile(
        settings(), "[Win]\r\nWidth=420\r\nHeight=460\r\nTop=30\r\nLeft=32767\r\nWinState=0\r\n"));
    start();
    if (HasFatalFailure())
        return;
    const QRect screen(0, 0, 1280, 1024);
    QRect shown;
    EXPECT_TRUE(waitFor(
        "the window on the 1280 x 1024 screen",
        [&] { return screen.contains(shown = e2e::windowGeometry(server(), m_window)); },
        [&] { return e2e::text(shown); }, 30000));
    ASSERT_NO_FATAL_FAILURE(quitByKeyboard());
    const QByteArray after = e2e::readFile(settings()).value_or(QByteArray());
    for (const char* line : {"Width=420\r\n", "Height=460\r\n", "Top=30\r\n", "Left=860\r\n"})
        EXPECT_TRUE(after.contains(line)) << "no " << line << " in\n" << after.constData();
}

// A GUI program on Windows has no standard output of its own; one redirected into a pipe is what
// a script reads.
TEST_F(WineSmoke, CommandLineAnswersIntoAPipe) {
    struct Case {
        QString argument;
        int status;
        QString pattern;
        bool onStandardError;
    };
    for (const Case& c : {Case{"--version", 0, R"(^fudena(\.exe)? \d+\.\d+\r?\n$)", false},
                          Case{"--help", 0, R"(^Usage: fudena(\.exe)? \[--help)", false},
                          Case{"--no-such", 2, R"(unknown option '--no-such')", true}}) {
        QProcess wine;
        wine.setProcessEnvironment(wineEnvironment());
        wine.setWorkingDirectory(folder());
        wine.start(QStringLiteral("wine"), {folder() + QStringLiteral("/fudena.exe"), c.argument});
        ASSERT_TRUE(wine.waitForFinished(120000))
            << "wine fudena.exe " << c.argument.toStdString() << " did not end within 120 s";
        const QString out = QString::fromLocal8Bit(
            c.onStandardError ? wine.readAllStandardError() : wine.readAllStandardOutput());
        EXPECT_EQ(wine.exitCode(), c.status) << c.argument.toStdString();
        EXPECT_TRUE(QRegularExpression(c.pattern).match(out).hasMatch())
            << c.argument.toStdString() << " printed: " << out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(settings())) << "answering the command line wrote settings";
}

// The save dialog is the system's: Wine's here, driven by the keyboard. Wine, unlike Windows,
// appends the selected file type's first extension to every name (and puts it in place of the
// name's own when the type changes), even with no default extension given, unless the type is
// "*.*". So every name here is taken with "all files" selected, which the first save chooses and
// the dialog then remembers; Windows appends nothing either way.
TEST_F(WineSmoke, StrokeSavedThroughTheSystemsDialogAndSettingsWrittenAtQuit) {
    const QByteArray settingsBefore =
        "[Win]\r\nWidth=420\r\nHeight=460\r\nTop=30\r\nLeft=50\r\nWinState=0\r\n"
        "[Option]\r\nFBold=0\r\nSaveFType=0\r\nJCompSize=100\r\n";
    ASSERT_TRUE(e2e::writeFile(settings(), settingsBefore));
    ASSERT_TRUE(QDir().mkpath(pictures()));
    start();
    if (HasFatalFailure())
        return;

    // A stroke across the drawing area, below the menu and tool bar.
    QStringList drag{"mousemove", "--window",  m_window, "100",   "200", "sleep",
                     "0.1",       "mousedown", "1",      "sleep", "0.05"};
    for (int i = 1; i <= 20; ++i)
        drag << "mousemove"
             << "--window" << m_window << QString::number(100 + i * 10)
             << QString::number(200 + i * 5) << "sleep"
             << "0.03";
    drag << "mouseup"
         << "1";
    run(server(), QStringLiteral("xdotool"), drag);

    // Nothing is remembered yet, so the dialog opens where the system likes; the whole path is
    // typed. Tab reaches the file types, Down chooses "all files", Return saves. Keys typed on a
    // busy machine can arrive garbled, the Japanese ones most of all (xdotool lends each a key of
    // the keyboard for a moment): a dialog that saved nothing is closed with Escape, its error
    // box first if it has one, and the name typed again; the output says so.
    const QString saved = pictures() + QStringLiteral("/stroke.bmp");
    for (int attempt = 1; attempt <= 3 && !QFileInfo::exists(saved); ++attempt) {
        if (attempt > 1) {
            std::printf("the save dialog saved nothing within 30 s (windows: %s); typing again\n",
                        qPrintable(titledWindows().join(QStringLiteral(", "))));
            for (int i = 0; i < 3 && !newWindow().isEmpty(); ++i) {
                key(QStringLiteral("Escape"));
                e2e::waitUntil([&] { return newWindow().isEmpty(); }, 5000);
            }
            if (QFileInfo::exists(saved))
                break;
        }
        ASSERT_FALSE(openSaveDialog().isEmpty());
        // A name typed garbled but taken is the next opening's to replace.
        key(QStringLiteral("End"));
        key(QStringLiteral("shift+Home"));
        type(winetest::windowsPath(saved));
        key(QStringLiteral("Tab"));
        key(QStringLiteral("Down"));
        key(QStringLiteral("Return"));
        e2e::waitUntil([&] { return QFileInfo::exists(saved); }, 30000);
    }
    ASSERT_TRUE(QFileInfo::exists(saved))
        << "no " << saved.toStdString()
        << "; windows: " << titledWindows().join(QStringLiteral(", ")).toStdString();
    const QImage picture(saved);
    ASSERT_FALSE(picture.isNull()) << "the saved file is no picture";
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += e2e::isBlack(picture.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 20) << "the stroke is missing from the saved picture";
    EXPECT_EQ(e2e::readFile(saved).value_or(QByteArray()).left(2), QByteArray("BM"));

    // The dialog opens again in that folder with that name and "all files": Return alone
    // names the same file, and the question before replacing it is the program's, asked once
    // the dialog has gone (a question of the dialog's own would come while it is still open).
    // The file was spoiled meanwhile, so a "yes" shows in it.
    ASSERT_TRUE(e2e::writeFile(saved, "spoiled"));
    QString dialog = openSaveDialog();
    ASSERT_FALSE(dialog.isEmpty());
    photograph(dialog, QStringLiteral("wine_save_dialog.png"));
    key(QStringLiteral("Return"));
    QString question;
    ASSERT_TRUE(e2e::waitFor(
        "the program's question whether to replace the file, after the save dialog closed",
        [&] {
            question = newWindow({dialog});
            return !question.isEmpty() && newWindow({question}).isEmpty();
        },
        [&] { return titledWindows().join(QStringLiteral(", ")); }, 30000));
    run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", question});
    key(QStringLiteral("alt+y"));
    EXPECT_TRUE(e2e::waitFor(
        "the picture written over the spoiled file",
        [&] { return e2e::readFile(saved).value_or(QByteArray()).left(2) == "BM"; },
        [&] { return QString::fromLatin1(e2e::readFile(saved).value_or(QByteArray()).left(16)); },
        30000));

    // A name typed without an extension comes back from the dialog as typed: the save command
    // adds its own ".bmp", and nothing else appears in the folder.
    dialog = openSaveDialog();
    ASSERT_FALSE(dialog.isEmpty());
    key(QStringLiteral("End"));
    key(QStringLiteral("shift+Home"));
    type(QStringLiteral("plain"));
    key(QStringLiteral("Return"));
    const QString plain = pictures() + QStringLiteral("/plain.bmp");
    ASSERT_TRUE(e2e::waitFor(
        "the page saved as " + plain.toStdString(), [&] { return QFileInfo::exists(plain); },
        [&] { return e2e::listing(pictures()); }, 30000));
    EXPECT_EQ(QDir(pictures()).entryList(QDir::Files),
              (QStringList{QStringLiteral("plain.bmp"), QStringLiteral("stroke.bmp")}));

    // Quit from the file menu; the settings are written on the way out.
    run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
    ASSERT_NO_FATAL_FAILURE(quitByKeyboard());

    const QByteArray after = e2e::readFile(settings()).value_or(QByteArray());
    EXPECT_FALSE(after.contains("\r\r")) << after.constData();
    EXPECT_EQ(after.count('\n'), after.count("\r\n")) << "lines without CR: " << after.constData();
    // The window was neither moved nor resized: the bounds read at start come back.
    for (const char* line :
         {"Width=420\r\n", "Height=460\r\n", "Top=30\r\n", "Left=50\r\n", "WinState=0\r\n"})
        EXPECT_TRUE(after.contains(line)) << "no " << line << " in\n" << after.constData();
}

}  // namespace
