// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The program as installed for all users, as the menu starts it: from the user's home, by an
// ordinary user (nobody) or by root, who may write the program's folder. Either way its settings
// go to the user's own copy and nothing beside the program, an administrator's file in the
// system's config folders gives the starting values, and F1 opens the guide installed with it,
// never a readme.txt that happens to lie in the home. --help and --version need no display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/e2e_support.h"

namespace {

// What Quit leaves in a new file for a window at `r`, not maximized, bold off.
QByteArray writtenFor(const QRect& r) {
    return QStringLiteral(
               "[Win]\r\nWidth=%1\r\nHeight=%2\r\nTop=%3\r\nLeft=%4\r\nWinState=0\r\n"
               "[Option]\r\nFBold=0\r\n")
        .arg(r.width())
        .arg(r.height())
        .arg(r.top())
        .arg(r.left())
        .toLatin1();
}

class Installed : public e2e::ServerTest {
protected:
    // One install for the whole suite, as `cmake --install` puts it under a prefix.
    static void SetUpTestSuite() {
        ServerTest::SetUpTestSuite();
        s_stage = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_stage->isValid());
        // QTemporaryDir makes its folder private to root; the prefix above the install must be
        // passable for everyone, as /usr is.
        ASSERT_EQ(::chmod(QFile::encodeName(s_stage->path()).constData(), 0755), 0);
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {"--install", FUDENA_BUILD_DIR, "--prefix", prefix()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    static void TearDownTestSuite() {
        s_stage.reset();
        ServerTest::TearDownTestSuite();
    }
    static QString prefix() { return s_stage->filePath(QStringLiteral("usr")); }
    static QString bin() { return prefix() + QStringLiteral("/bin"); }

    void SetUp() override {
        ASSERT_TRUE(s_stage) << "no staged install";
        ASSERT_TRUE(m_home.isValid() && m_tools.isValid() && m_system.isValid());
        // A fresh home that belongs to the user, and nothing else of theirs anywhere.
        ASSERT_EQ(::chown(QFile::encodeName(m_home.path()).constData(), e2e::UserApp::kUid,
                          e2e::UserApp::kGid),
                  0);
        // The stand-in opener: records what the desktop was asked to open.
        ASSERT_EQ(::chmod(QFile::encodeName(m_tools.path()).constData(), 0755), 0);
        QFile opener(m_tools.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$HOME/opened\"\n");
        opener.close();
        ASSERT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                          QFile::ExeGroup));
        // The folder of the program is root's, and nobody may write it.
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(bin()).constData(), &st), 0);
        ASSERT_EQ(st.st_uid, 0u);
        ASSERT_EQ(st.st_mode & 0777, 0755u);
        m_binBefore = e2e::listing(bin());
        // The system's config folders, empty until a test provides an administrator's file.
        ASSERT_EQ(::chmod(QFile::encodeName(m_system.path()).constData(), 0755), 0);
        for (const char* name : {"none/fudena", "first/fudena", "second/fudena"})
            ASSERT_TRUE(QDir(m_system.path()).mkpath(QLatin1String(name)));
        // Where a menu starts the program: the home, holding a readme.txt of the user's own.
        ASSERT_TRUE(e2e::writeFile(m_home.filePath(QStringLiteral("readme.txt")), "my notes\n"));
    }

    void TearDown() override { QFile::remove(bin() + QStringLiteral("/fudena.ini")); }

    std::unique_ptr<e2e::UserApp> start(bool asRoot = false) {
        e2e::UserAppOptions options;
        if (asRoot) {
            options.uid = options.gid = 0;
            EXPECT_EQ(::chown(QFile::encodeName(m_home.path()).constData(), 0, 0), 0);
        }
        options.environment << QStringLiteral("XDG_CONFIG_DIRS=%1:%2:%3")
                                   .arg(m_system.filePath(QStringLiteral("none")),
                                        m_system.filePath(QStringLiteral("first")),
                                        m_system.filePath(QStringLiteral("second")));
        return std::make_unique<e2e::UserApp>(
            server(), bin() + QStringLiteral("/fudena"), m_home.path(), m_tools.path(),
            QStringList{m_home.path(), m_home.filePath(QStringLiteral(".config/fudena")), bin(),
                        m_system.filePath(QStringLiteral("first/fudena"))},
            options);
    }
    // The administrator's file that counts: in the first config folder holding one. The folder
    // before it holds none; the one after it holds another, which must not count.
    QString administratorsFile() const {
        return m_system.filePath(QStringLiteral("first/fudena/fudena.ini"));
    }
    void provideAdministratorsFile(const QByteArray& bytes) {
        ASSERT_TRUE(e2e::writeFile(administratorsFile(), bytes));
        ASSERT_TRUE(e2e::writeFile(m_system.filePath(QStringLiteral("second/fudena/fudena.ini")),
                                   "[Win]\r\nWidth=800\r\nHeight=300\r\n[Option]\r\nFBold=1\r\n"));
    }
    // What the opener was asked to open, as a local path, once it has been asked.
    QString opened(const QString& expected) const {
        const QString file = m_home.filePath(QStringLiteral("opened"));
        QString asked;
        e2e::waitUntil([&] {
            asked = QString::fromUtf8(e2e::readFile(file).value_or(QByteArray())).trimmed();
            const QUrl url(asked);
            asked = url.isLocalFile() ? url.toLocalFile() : asked;
            return asked == expected;
        });
        return asked;
    }
    static void quit(e2e::UserApp& app) {
        app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
        ASSERT_TRUE(e2e::waitFor(
            "the program to end after Quit", [&] { return app.waitForExit(100); },
            [&] { return QStringLiteral("still running"); }));
        EXPECT_EQ(app.process().exitCode(), 0);
    }
    QString userCopy() const {
        return m_home.filePath(QStringLiteral(".config/fudena/fudena.ini"));
    }

    static inline std::unique_ptr<QTemporaryDir> s_stage;
    QTemporaryDir m_home;
    QTemporaryDir m_tools;
    QTemporaryDir m_system;
    QString m_binBefore;
};

TEST_F(Installed, QuitWritesTheUsersCopyWhichTheNextStartReads) {
    const QRect moved(150, 60, 420, 380);
    {
        auto app = start();
        ASSERT_FALSE(app->windowId().isEmpty());
        EXPECT_EQ(app->geometry(), e2e::kDefaultBounds);  // the first start: the defaults
        e2e::run(server(), QStringLiteral("xdotool"),
                 {"windowsize", "--sync", app->windowId(), QString::number(moved.width()),
                  QString::number(moved.height())});
        e2e::run(server(), QStringLiteral("xdotool"),
                 {"windowmove", "--sync", app->windowId(), QString::number(moved.left()),
                  QString::number(moved.top())});
        ASSERT_TRUE(e2e::waitFor(
            "the window to take its new place and size", [&] { return app->geometry() == moved; },
            [&] {
                const QRect r = app->geometry();
                return e2e::text(r);
            }));
        quit(*app);
    }
    EXPECT_EQ(e2e::readFile(userCopy()), writtenFor(moved));
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);  // nothing beside the executable
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(userCopy()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, e2e::UserApp::kUid);

    auto again = start();
    ASSERT_FALSE(again->windowId().isEmpty());
    EXPECT_EQ(again->geometry(), moved);
    quit(*again);
}

TEST_F(Installed, TheAdministratorsFileGivesTheStartingValuesAndAFileBesideTheProgramNone) {
    const QByteArray administrators = "[Win]\r\nWidth=640\r\n";
    provideAdministratorsFile(administrators);
    // A settings file beside the program is a portable copy's own; an installed copy must not
    // read it, so its width of 900 must not show.
    ASSERT_TRUE(e2e::writeFile(bin() + QStringLiteral("/fudena.ini"), "[Win]\r\nWidth=900\r\n"));
    m_binBefore = e2e::listing(bin());
    auto app = start();
    ASSERT_FALSE(app->windowId().isEmpty());
    EXPECT_EQ(app->geometry(), QRect(e2e::kDefaultBounds.topLeft(), QSize(640, 500)));
    quit(*app);
    EXPECT_EQ(e2e::readFile(userCopy()), writtenFor(QRect(100, 20, 640, 500)));
    EXPECT_EQ(e2e::readFile(administratorsFile()), administrators);
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);
}

TEST_F(Installed, TheSettingsDialogWritesTheUsersCopyStartedFromTheAdministratorsFile) {
    const QByteArray administrators = "[Option]\r\nSaveFType=1\r\nWinWidth=300\r\n";
    provideAdministratorsFile(administrators);
    auto app = start();
    ASSERT_FALSE(app->windowId().isEmpty());
    app->menu(QStringLiteral("alt+o"), QStringLiteral("p"));
    const QString dialog = app->findWindow(QStringLiteral("設定"));
    ASSERT_FALSE(dialog.isEmpty()) << "the settings dialog did not open";
    ASSERT_TRUE(app->focus(dialog));
    app->key(QStringLiteral("Return"));  // no button has the focus: OK
    ASSERT_TRUE(e2e::waitFor("the settings dialog to close",
                             [&] { return app->findWindow(QStringLiteral("設定"), 0).isEmpty(); }));
    // OK writes the format the program read from the administrator's file, and the rate.
    EXPECT_EQ(e2e::readFile(userCopy()),
              QByteArray("[Option]\r\nSaveFType=1\r\nWinWidth=300\r\nJCompSize=100\r\n"));
    EXPECT_EQ(e2e::readFile(administratorsFile()), administrators);
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);
    ASSERT_TRUE(app->focus(app->windowId()));
    quit(*app);
}

TEST_F(Installed, AUserCopyThatCannotBeWrittenKeepsTheWindowOpen) {
    // The user's configuration folder is root's: the copy cannot be made.
    const QString config = m_home.filePath(QStringLiteral(".config"));
    ASSERT_TRUE(QDir().mkpath(config));
    ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0755), 0);
    auto app = start();
    ASSERT_FALSE(app->windowId().isEmpty());
    app->menu(QStringLiteral("alt+f"), QStringLiteral("x"));
    // The application's error box is captioned with the executable's name.
    const QString box = app->findWindow(QStringLiteral("fudena"));
    ASSERT_FALSE(box.isEmpty()) << "no error box after Quit";
    EXPECT_EQ(app->process().state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(userCopy()));
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);

    // Once the folder is the user's, Quit ends the program.
    ASSERT_TRUE(app->focus(box));
    app->key(QStringLiteral("Return"));
    ASSERT_TRUE(e2e::waitFor("the error box to close", [&] {
        return app->findWindow(QStringLiteral("fudena"), 0).isEmpty();
    }));
    ASSERT_EQ(
        ::chown(QFile::encodeName(config).constData(), e2e::UserApp::kUid, e2e::UserApp::kGid), 0);
    ASSERT_TRUE(app->focus(app->windowId()));
    quit(*app);
    EXPECT_EQ(e2e::readFile(userCopy()), writtenFor(e2e::kDefaultBounds));
}

TEST_F(Installed, F1OpensTheInstalledGuideNotTheOneInTheHome) {
    const QString guide = prefix() + QStringLiteral("/share/fudena/readme.txt");
    ASSERT_TRUE(QFileInfo(guide).isFile());
    auto app = start();
    ASSERT_FALSE(app->windowId().isEmpty());
    app->key(QStringLiteral("F1"));
    EXPECT_EQ(opened(guide), guide);
    quit(*app);
}

// Root may write the program's folder, and still runs an installed copy: the settings go to
// root's own config folder, starting from the administrator's file, which stays as it was.
TEST_F(Installed, RootWritesItsOwnCopyAndNothingBesideTheProgram) {
    const QByteArray administrators = "[Win]\r\nWidth=640\r\n[Option]\r\nFBold=1\r\n";
    provideAdministratorsFile(administrators);
    const QString shareBefore = e2e::listing(prefix() + QStringLiteral("/share/fudena"));
    auto app = start(true);
    ASSERT_FALSE(app->windowId().isEmpty());
    EXPECT_EQ(app->geometry(), QRect(e2e::kDefaultBounds.topLeft(), QSize(640, 500)));
    // F1 from the home that holds an unrelated readme.txt.
    const QString guide = prefix() + QStringLiteral("/share/fudena/readme.txt");
    app->key(QStringLiteral("F1"));
    EXPECT_EQ(opened(guide), guide);
    app->key(QStringLiteral("ctrl+b"));  // bold off again
    quit(*app);
    EXPECT_EQ(e2e::readFile(userCopy()),
              QByteArray("[Win]\r\nWidth=640\r\nHeight=500\r\nTop=20\r\nLeft=100\r\n"
                         "WinState=0\r\n[Option]\r\nFBold=0\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(userCopy()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(e2e::readFile(administratorsFile()), administrators);
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);
    EXPECT_EQ(e2e::listing(prefix() + QStringLiteral("/share/fudena")), shareBefore);
    EXPECT_EQ(e2e::readFile(m_home.filePath(QStringLiteral("readme.txt"))), "my notes\n");
}

// Minimal systems leave out share/doc; the guide lives elsewhere.
TEST_F(Installed, WithoutShareDocF1StillOpensTheGuide) {
    const QString doc = prefix() + QStringLiteral("/share/doc");
    const QString away = prefix() + QStringLiteral("/doc.away");
    ASSERT_TRUE(QDir().rename(doc, away));
    const auto restore = qScopeGuard([&] { QDir().rename(away, doc); });
    const QString guide = prefix() + QStringLiteral("/share/fudena/readme.txt");
    auto app = start(true);
    ASSERT_FALSE(app->windowId().isEmpty());
    app->key(QStringLiteral("F1"));
    EXPECT_EQ(opened(guide), guide);
    quit(*app);
}

// --help and --version answer on the terminal and end, with no display to connect to; anything
// else the program does not know is a short error.
TEST_F(Installed, TheCommandLineNeedsNoDisplay) {
    const struct {
        QStringList arguments;
        int status;
        const char* out;  // what standard output holds, or begins with for the help
        const char* err;  // what standard error contains
    } cases[] = {
        {{"--version"}, 0, "fudena " FUDENA_VERSION "\n", ""},
        {{"-v"}, 0, "fudena " FUDENA_VERSION "\n", ""},
        {{"--help"}, 0, "Usage: fudena [--help | --version]\n", ""},
        {{"-h", "--bogus"}, 0, "Usage: fudena", ""},
        {{"-platform", "offscreen", "--version"}, 0, "fudena " FUDENA_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "fudena: unknown option '--bogus'\n"},
        {{"picture.bmp"}, 2, "", "fudena: unexpected argument 'picture.bmp'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess program;
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        program.setProcessEnvironment(env);  // no DISPLAY, no WAYLAND_DISPLAY
        program.setWorkingDirectory(m_home.path());
        program.start(bin() + QStringLiteral("/fudena"), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000)) << "still running";
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status) << "standard error: " << err.toStdString();
        if (c.status == 0) {
            EXPECT_TRUE(out.startsWith(c.out)) << "standard output: " << out.toStdString();
            EXPECT_TRUE(err.isEmpty()) << "standard error: " << err.toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty()) << "standard output: " << out.toStdString();
            EXPECT_TRUE(err.startsWith(c.err)) << "standard error: " << err.toStdString();
            EXPECT_LE(err.count('\n'), 2) << "not short: " << err.toStdString();
        }
        if (QString(c.out).startsWith(u"Usage")) {
            EXPECT_TRUE(out.contains("--version")) << out.toStdString();
        }
    }
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);
}

}  // namespace
