// The program as installed for all users: in a folder only root may write, started by an
// ordinary user (nobody) with a home of its own. Its settings go to the user's own copy, an
// administrator's file beside the program gives the starting values, and F1 opens the guide
// installed with it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        ASSERT_TRUE(m_home.isValid() && m_tools.isValid());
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
    }

    void TearDown() override { QFile::remove(bin() + QStringLiteral("/fudena.ini")); }

    std::unique_ptr<e2e::UserApp> start() {
        return std::make_unique<e2e::UserApp>(
            server(), bin() + QStringLiteral("/fudena"), m_home.path(), m_tools.path(),
            QStringList{m_home.path(), m_home.filePath(QStringLiteral(".config/fudena")), bin()});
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
                return QStringLiteral("%1,%2 %3x%4")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height());
            }));
        quit(*app);
    }
    EXPECT_EQ(e2e::readFile(userCopy()).toStdString(), writtenFor(moved).toStdString());
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);  // nothing beside the executable
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(userCopy()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, e2e::UserApp::kUid);

    auto again = start();
    ASSERT_FALSE(again->windowId().isEmpty());
    EXPECT_EQ(again->geometry(), moved);
    quit(*again);
}

TEST_F(Installed, AFileBesideTheProgramGivesTheStartingValues) {
    const QByteArray administrators = "[Win]\r\nWidth=640\r\n";
    ASSERT_TRUE(e2e::writeFile(bin() + QStringLiteral("/fudena.ini"), administrators));
    m_binBefore = e2e::listing(bin());
    auto app = start();
    ASSERT_FALSE(app->windowId().isEmpty());
    EXPECT_EQ(app->geometry(), QRect(e2e::kDefaultBounds.topLeft(), QSize(640, 500)));
    quit(*app);
    EXPECT_EQ(e2e::readFile(userCopy()).toStdString(),
              writtenFor(QRect(100, 20, 640, 500)).toStdString());
    EXPECT_EQ(e2e::readFile(bin() + QStringLiteral("/fudena.ini")).toStdString(),
              administrators.toStdString());
    EXPECT_EQ(e2e::listing(bin()), m_binBefore);
}

TEST_F(Installed, TheSettingsDialogWritesTheUsersCopyStartedFromTheAdministratorsFile) {
    const QByteArray administrators = "[Option]\r\nSaveFType=1\r\nWinWidth=300\r\n";
    ASSERT_TRUE(e2e::writeFile(bin() + QStringLiteral("/fudena.ini"), administrators));
    m_binBefore = e2e::listing(bin());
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
    EXPECT_EQ(e2e::readFile(userCopy()).toStdString(),
              std::string("[Option]\r\nSaveFType=1\r\nWinWidth=300\r\nJCompSize=100\r\n"));
    EXPECT_EQ(e2e::readFile(bin() + QStringLiteral("/fudena.ini")).toStdString(),
              administrators.toStdString());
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
    EXPECT_EQ(e2e::readFile(userCopy()).toStdString(),
              writtenFor(e2e::kDefaultBounds).toStdString());
}

TEST_F(Installed, F1OpensTheInstalledGuide) {
    const QString guide = prefix() + QStringLiteral("/share/doc/fudena/readme.txt");
    ASSERT_TRUE(QFileInfo(guide).isFile());
    auto app = start();
    ASSERT_FALSE(app->windowId().isEmpty());
    app->key(QStringLiteral("F1"));
    const QString opened = m_home.filePath(QStringLiteral("opened"));
    QString asked;
    EXPECT_TRUE(e2e::waitFor(
        "the opener to be asked for the installed guide",
        [&] {
            asked = QString::fromUtf8(e2e::readFile(opened)).trimmed();
            const QUrl url(asked);
            return (url.isLocalFile() ? url.toLocalFile() : asked) == guide;
        },
        [&] { return QStringLiteral("the opener was given \"%1\"").arg(asked); }));
    quit(*app);
}

}  // namespace
