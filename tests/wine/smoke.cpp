// The packed Windows program as a user unpacks it, under Wine on the test's own X server: it
// starts with the settings file beside it, draws a stroke, saves it as BMP through the save
// dialog and writes its settings at Quit with Windows line ends and the window's bounds.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/e2e/e2e_support.h"

namespace {

using e2e::run;
using e2e::waitFor;

// The packed folder scripts/windows.sh made.
QString packedFolder() {
    return qEnvironmentVariable("FUDENA_WIN_DIR");
}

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
        if (packedFolder().isEmpty() || !QFileInfo::exists(packedFolder() + "/fudena.exe"))
            GTEST_SKIP() << "FUDENA_WIN_DIR names no packed Windows folder; scripts/windows.sh "
                            "sets it";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(copyFolder(packedFolder(), folder()))
            << "cannot copy " << packedFolder().toStdString();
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

    // Wine with the X server of this test; WINEPREFIX comes from scripts/windows.sh.
    QProcessEnvironment wineEnvironment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), server().display());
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
                m_window = windowNamed(QStringLiteral("Fudena"));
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

    QString windowNamed(const QString& title) {
        const QStringList ids = QString::fromLatin1(run(server(), QStringLiteral("xdotool"),
                                                        {"search", "--onlyvisible", "--name", "."}))
                                    .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            if (QString::fromUtf8(run(server(), QStringLiteral("xdotool"), {"getwindowname", id}))
                    .trimmed() == title)
                return id;
        }
        return {};
    }

    void key(const QString& keys) {
        run(server(), QStringLiteral("xdotool"), {"key", "--clearmodifiers", keys});
    }

    void leaveEvidence() {
        const QString shot = QStringLiteral(E2E_EVIDENCE_DIR) + QStringLiteral("/wine_smoke.png");
        QDir().mkpath(QStringLiteral(E2E_EVIDENCE_DIR));
        run(server(), QStringLiteral("import"), {"-window", "root", shot});
        std::printf("screenshot: %s\nfolder %s:\n%s\nsettings file:\n%s\n", qPrintable(shot),
                    qPrintable(folder()), qPrintable(e2e::listing(folder())),
                    e2e::readFile(settings()).constData());
    }

    QTemporaryDir m_dir;
    QProcess m_wine;
    QString m_window;
};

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
        ASSERT_TRUE(wine.waitForFinished(120000)) << "wine fudena.exe " << c.argument.toStdString()
                                                  << " did not end within 120 s";
        const QString out = QString::fromLocal8Bit(c.onStandardError
                                                       ? wine.readAllStandardError()
                                                       : wine.readAllStandardOutput());
        EXPECT_EQ(wine.exitCode(), c.status) << c.argument.toStdString();
        EXPECT_TRUE(QRegularExpression(c.pattern).match(out).hasMatch())
            << c.argument.toStdString() << " printed: " << out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(settings())) << "answering the command line wrote settings";
}

TEST_F(WineSmoke, StrokeSavedAsBmpAndSettingsWrittenAtQuit) {
    const QByteArray settingsBefore =
        "[Win]\r\nWidth=420\r\nHeight=460\r\nTop=30\r\nLeft=50\r\nWinState=0\r\n"
        "[Option]\r\nFBold=0\r\nSaveFType=0\r\nJCompSize=100\r\n";
    ASSERT_TRUE(e2e::writeFile(settings(), settingsBefore));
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

    // The save dialog is Qt's own on every system, so it is driven as on Linux: the name typed,
    // Return. It opens in the program's current folder.
    const QString saved = folder() + QStringLiteral("/stroke.bmp");
    for (int attempt = 0; attempt < 2 && !QFileInfo::exists(saved); ++attempt) {
        if (attempt > 0)
            std::printf("the save dialog did not save %s; trying once more\n", qPrintable(saved));
        key(QStringLiteral("ctrl+s"));
        QString dialog;
        if (!waitFor(
                "the save dialog",
                [&] {
                    for (const QString& id :
                         QString::fromLatin1(run(server(), QStringLiteral("xdotool"),
                                                 {"search", "--onlyvisible", "--name", "."}))
                             .split(u'\n', Qt::SkipEmptyParts))
                        if (id != m_window &&
                            !run(server(), QStringLiteral("xdotool"), {"getwindowname", id})
                                 .trimmed()
                                 .isEmpty())
                            dialog = id;
                    return !dialog.isEmpty();
                },
                {}, 30000))
            continue;
        run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", dialog});
        key(QStringLiteral("ctrl+a"));
        run(server(), QStringLiteral("xdotool"), {"type", "--delay", "60", "stroke.bmp"});
        key(QStringLiteral("Return"));
        e2e::waitUntil([&] { return QFileInfo::exists(saved); }, 15000);
    }
    ASSERT_TRUE(QFileInfo::exists(saved)) << "no " << saved.toStdString();
    const QImage picture(saved);
    ASSERT_FALSE(picture.isNull()) << "the saved file is no picture";
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += e2e::isBlack(picture.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 20) << "the stroke is missing from the saved picture";
    EXPECT_EQ(e2e::readFile(saved).left(2), QByteArray("BM"));

    // Quit from the file menu; the settings are written on the way out.
    run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
    key(QStringLiteral("alt+f"));
    key(QStringLiteral("x"));
    ASSERT_TRUE(waitFor(
        "the program to end",
        [&] { return m_wine.state() == QProcess::NotRunning || m_wine.waitForFinished(100); }, {},
        30000));

    const QByteArray after = e2e::readFile(settings());
    EXPECT_FALSE(after.contains("\r\r")) << after.constData();
    EXPECT_EQ(after.count('\n'), after.count("\r\n")) << "lines without CR: " << after.constData();
    // The window was neither moved nor resized: the bounds read at start come back.
    for (const char* line :
         {"Width=420\r\n", "Height=460\r\n", "Top=30\r\n", "Left=50\r\n", "WinState=0\r\n"})
        EXPECT_TRUE(after.contains(line)) << "no " << line << " in\n" << after.constData();
}

}  // namespace
