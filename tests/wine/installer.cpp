// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The Windows installer under Wine, in a Wine prefix of its own, on the test's own X server: a
// silent install for one user, the installed program keeping its settings in the user's
// application data, an upgrade in place, an uninstall that keeps what is the user's, and a
// refusal while the program runs.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/e2e/e2e_support.h"

namespace {

using e2e::run;
using e2e::waitFor;

const QString kUninstallKey =
    QStringLiteral(R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall)");

// What scripts/windows.sh made: the installer and the folder it was built from.
QString setupExe() {
    return qEnvironmentVariable("FUDENA_WIN_SETUP");
}
QString stagedFolder() {
    return qEnvironmentVariable("FUDENA_WIN_DIR");
}

// Every file below a folder, by its path relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Each file's bytes and time of last change, to tell that nothing was touched.
QMap<QString, QString> fingerprint(const QString& folder) {
    QMap<QString, QString> prints;
    for (const QString& file : filesBelow(folder)) {
        const QFileInfo info(folder + u'/' + file);
        const QByteArray bytes = e2e::readFile(info.filePath()).value_or(QByteArray());
        prints[file] = QString::fromLatin1(
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
                       u' ' + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return prints;
}

class WineInstaller : public e2e::ServerTest {
protected:
    static void SetUpTestSuite() {
        ServerTest::SetUpTestSuite();
        s_prefix = std::make_unique<QTemporaryDir>();
    }
    static void TearDownTestSuite() {
        if (s_prefix) {
            // The prefix's server goes before its folder.
            QProcess kill;
            kill.setProcessEnvironment(environment());
            kill.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
            kill.waitForFinished(30000);
        }
        s_prefix.reset();
        ServerTest::TearDownTestSuite();
    }

    void SetUp() override {
        if (setupExe().isEmpty() || !QFileInfo::exists(setupExe()) || stagedFolder().isEmpty())
            GTEST_SKIP() << "FUDENA_WIN_SETUP and FUDENA_WIN_DIR name no installer and staged "
                            "folder; scripts/windows.sh sets them";
        ASSERT_TRUE(s_prefix->isValid());
        if (!QFileInfo::exists(s_prefix->filePath(QStringLiteral("system.reg")))) {
            // A new prefix: nothing installed, no settings, as on a user's first day.
            ASSERT_EQ(wine(QStringLiteral("wineboot"), {QStringLiteral("--init")}, 300000), 0);
            ASSERT_GE(wine(QStringLiteral("wineserver"), {QStringLiteral("-w")}, 120000), 0);
        }
        m_localAppData = unixPath(windowsVariable(QStringLiteral("LOCALAPPDATA")));
        m_appData = unixPath(windowsVariable(QStringLiteral("APPDATA")));
        ASSERT_FALSE(m_localAppData.isEmpty());
        ASSERT_FALSE(m_appData.isEmpty());
        m_witness = std::make_unique<Witness>(server(), *this);
    }

    void TearDown() override {
        m_witness.reset();
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    // Wine in the test's prefix, showing on the test's X server, with nothing of the build's
    // search path: the installed folder's own libraries only, as on a Windows machine.
    static QProcessEnvironment environment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WINEPREFIX"), s_prefix->path());
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
        env.insert(QStringLiteral("DISPLAY"), server().display());
        env.remove(QStringLiteral("WINEPATH"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    // Runs a Wine program to its end; its exit code, or -1 when it did not end in time.
    static int wine(const QString& program, const QStringList& args, int timeoutMs = 300000,
                    QByteArray* out = nullptr) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setChildProcessModifier(e2e::dieWithTheTest);
        process.start(program, args);
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString()
                          << " did not end within " << timeoutMs / 1000 << " s";
            return -1;
        }
        if (out != nullptr)
            *out = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static int setup(const QStringList& args) {
        return wine(QStringLiteral("wine"), QStringList{setupExe()} + args);
    }

    QString windowsVariable(const QString& name) {
        QByteArray out;
        wine(QStringLiteral("wine"),
             {QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("echo %%1%").arg(name)},
             120000, &out);
        return QString::fromLocal8Bit(out).trimmed();
    }

    QString unixPath(const QString& windowsPath) {
        if (windowsPath.isEmpty())
            return {};
        QByteArray out;
        wine(QStringLiteral("winepath"), {QStringLiteral("-u"), windowsPath}, 60000, &out);
        QString path = QString::fromLocal8Bit(out).trimmed();
        while (path.endsWith(u'/'))
            path.chop(1);
        return path;
    }

    QString installFolder() const { return m_localAppData + QStringLiteral("/Programs/Fudena"); }
    QString shortcut() const {
        return m_appData + QStringLiteral("/Microsoft/Windows/Start Menu/Programs/Fudena.lnk");
    }
    QString userSettings() const { return m_appData + QStringLiteral("/fudena/fudena.ini"); }

    // The values of the uninstall key, as `reg query` prints them; empty when there is none.
    QMap<QString, QString> uninstallValues(QByteArray* printed = nullptr) {
        QByteArray out;
        if (wine(QStringLiteral("wine"),
                 {QStringLiteral("reg"), QStringLiteral("query"),
                  kUninstallKey + QStringLiteral(R"(\Fudena)")},
                 120000, &out) != 0)
            return {};
        if (printed != nullptr)
            *printed = out;
        QMap<QString, QString> values;
        static const QRegularExpression line(QStringLiteral(R"(^\s+(\S+)\s+REG_\w+\s+(.*?)\s*$)"));
        for (const QString& text : QString::fromLocal8Bit(out).split(u'\n')) {
            if (const auto match = line.match(text); match.hasMatch())
                values[match.captured(1)] = match.captured(2);
        }
        return values;
    }

    // The entries under Uninstall that name Fudena.
    int uninstallEntries() {
        QByteArray out;
        wine(QStringLiteral("wine"),
             {QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey}, 120000, &out);
        int entries = 0;
        for (const QString& text : QString::fromLocal8Bit(out).split(u'\n'))
            entries +=
                text.trimmed().contains(QStringLiteral("Fudena"), Qt::CaseInsensitive) ? 1 : 0;
        return entries;
    }

    // Starts the installed program as the Start-menu shortcut does and waits for its window.
    ::testing::AssertionResult startInstalled() {
        m_program.setProcessEnvironment(environment());
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.setChildProcessModifier(e2e::dieWithTheTest);
        m_program.setWorkingDirectory(installFolder());
        m_program.start(QStringLiteral("wine"), {installFolder() + QStringLiteral("/fudena.exe")});
        if (!m_program.waitForStarted(10000))
            return ::testing::AssertionFailure() << "wine did not start";
        auto shown = waitFor(
            "the installed Fudena's window",
            [&] {
                m_window = e2e::windowNamed(server(), QStringLiteral("Fudena"));
                return !m_window.isEmpty();
            },
            [&] {
                return m_program.state() == QProcess::NotRunning
                           ? QStringLiteral("wine exited with %1").arg(m_program.exitCode())
                           : QStringLiteral("wine running, no such window");
            },
            120000);
        if (shown)
            run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
        return shown;
    }

    ::testing::AssertionResult quit() {
        run(server(), QStringLiteral("xdotool"), {"windowfocus", "--sync", m_window});
        run(server(), QStringLiteral("xdotool"), {"key", "--clearmodifiers", "alt+f"});
        run(server(), QStringLiteral("xdotool"), {"key", "--clearmodifiers", "x"});
        return waitFor(
            "the installed Fudena to end after Quit",
            [&] {
                return m_program.state() == QProcess::NotRunning || m_program.waitForFinished(100);
            },
            {}, 60000);
    }

    // The uninstaller as Settings > Apps runs it (QuietUninstallString): it hands over to a copy
    // of itself and returns at once, so the test waits for its effect, the key removed last.
    ::testing::AssertionResult uninstallQuietly() {
        const int started = wine(
            QStringLiteral("wine"),
            {installFolder() + u'/' + QStringLiteral(FUDENA_UNINSTALLER), QStringLiteral("/S")});
        if (started != 0)
            return ::testing::AssertionFailure() << "the uninstaller exited with " << started;
        return waitFor(
            "the uninstall key to go", [&] { return uninstallValues().isEmpty(); },
            [&] { return QStringLiteral("it is still there"); }, 120000);
    }

    // What a failure leaves to look at: the screen, the folders the installer touches, the key.
    class Witness : public e2e::Witness {
    public:
        Witness(const e2e::XServer& x, WineInstaller& test) : e2e::Witness(x), m_test(test) {}
        ~Witness() override { stopWitnessing(); }

    protected:
        QString evidence() override {
            QByteArray key;
            m_test.uninstallValues(&key);
            return QStringLiteral(
                       "install folder %1:\n%2user's application data %3/fudena:\n%4"
                       "uninstall key:\n%5\n")
                .arg(m_test.installFolder(), e2e::listing(m_test.installFolder()), m_test.m_appData,
                     e2e::listing(m_test.m_appData + QStringLiteral("/fudena")),
                     QString::fromLocal8Bit(key));
        }

    private:
        WineInstaller& m_test;
    };

    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    QString m_localAppData;
    QString m_appData;
    QProcess m_program;
    QString m_window;
    std::unique_ptr<Witness> m_witness;
};

TEST_F(WineInstaller, InstallsForOneUserUpgradesInPlaceAndUninstallsWhatItInstalled) {
    // 1. A silent install, for this user alone.
    ASSERT_EQ(setup({QStringLiteral("/S")}), 0);

    // 2. The staged files and the uninstaller, the shortcut, the uninstall key.
    const QStringList staged = filesBelow(stagedFolder());
    QStringList expected = staged;
    expected << QStringLiteral(FUDENA_UNINSTALLER);
    expected.sort();
    EXPECT_EQ(filesBelow(installFolder()), expected);
    for (const QString& file : staged)
        EXPECT_EQ(e2e::readFile(installFolder() + u'/' + file),
                  e2e::readFile(stagedFolder() + u'/' + file))
            << file.toStdString();
    EXPECT_TRUE(QFileInfo(shortcut()).isFile()) << "no " << shortcut().toStdString();
    QByteArray printed;
    const QMap<QString, QString> key = uninstallValues(&printed);
    std::printf("the uninstall key:\n%s\n", printed.constData());
    const QString windowsFolder =
        windowsVariable(QStringLiteral("LOCALAPPDATA")) + QStringLiteral(R"(\Programs\Fudena)");
    const QString uninstaller = windowsFolder + u'\\' + QStringLiteral(FUDENA_UNINSTALLER);
    EXPECT_EQ(key.value(QStringLiteral("DisplayName")), QStringLiteral("Fudena"));
    EXPECT_EQ(key.value(QStringLiteral("DisplayVersion")), QStringLiteral(FUDENA_VERSION));
    EXPECT_EQ(key.value(QStringLiteral("Publisher")), QStringLiteral(FUDENA_PUBLISHER));
    EXPECT_EQ(key.value(QStringLiteral("DisplayIcon")), windowsFolder + R"(\fudena.exe,0)");
    EXPECT_EQ(key.value(QStringLiteral("InstallLocation")), windowsFolder);
    EXPECT_EQ(key.value(QStringLiteral("UninstallString")), u'"' + uninstaller + u'"');
    EXPECT_EQ(key.value(QStringLiteral("QuietUninstallString")),
              u'"' + uninstaller + QStringLiteral("\" /S"));
    EXPECT_EQ(key.value(QStringLiteral("NoModify")), QStringLiteral("0x1"));
    EXPECT_EQ(key.value(QStringLiteral("NoRepair")), QStringLiteral("0x1"));
    bool sized = false;
    const uint kib = key.value(QStringLiteral("EstimatedSize")).toUInt(&sized, 16);
    EXPECT_TRUE(sized && kib > 1000)
        << "EstimatedSize " << key.value(QStringLiteral("EstimatedSize")).toStdString();

    // 3. The installed copy counts as installed although its folder is the user's own.
    ASSERT_TRUE(startInstalled());
    ASSERT_TRUE(quit());
    EXPECT_TRUE(QFileInfo(userSettings()).isFile()) << "no " << userSettings().toStdString();
    EXPECT_FALSE(QFileInfo::exists(installFolder() + QStringLiteral("/fudena.ini")))
        << "the installed copy wrote its settings beside the program";
    const auto settings = e2e::readFile(userSettings());

    // 4. Installing again upgrades in place: one entry, the settings as they were.
    ASSERT_EQ(setup({QStringLiteral("/S")}), 0);
    EXPECT_EQ(uninstallEntries(), 1);
    EXPECT_EQ(filesBelow(installFolder()), expected);
    EXPECT_EQ(e2e::readFile(userSettings()), settings);

    // 5. A picture the user saved into the program's folder outlives the uninstall, and so do
    //    the settings; everything the installer made goes.
    const QString picture = installFolder() + QStringLiteral("/mine.bmp");
    ASSERT_TRUE(e2e::writeFile(picture, "BM the user's own"));
    ASSERT_TRUE(uninstallQuietly());
    EXPECT_EQ(filesBelow(installFolder()), QStringList{QStringLiteral("mine.bmp")});
    EXPECT_EQ(e2e::readFile(picture), QByteArray("BM the user's own"));
    EXPECT_FALSE(QFileInfo::exists(shortcut())) << shortcut().toStdString();
    EXPECT_EQ(uninstallEntries(), 0);
    EXPECT_EQ(e2e::readFile(userSettings()), settings);
    ASSERT_TRUE(QFile::remove(picture));
}

TEST_F(WineInstaller, RefusesWhileTheProgramRunsAndTouchesNothing) {
    ASSERT_EQ(setup({QStringLiteral("/S")}), 0);
    ASSERT_TRUE(startInstalled());
    const QMap<QString, QString> before = fingerprint(installFolder());

    const int installing = setup({QStringLiteral("/S")});
    EXPECT_NE(installing, 0) << "the installer replaced a running program's files";
    EXPECT_EQ(fingerprint(installFolder()), before);
    // In place (_?=) the uninstaller's own exit code comes back.
    const int uninstalling =
        wine(QStringLiteral("wine"),
             {installFolder() + u'/' + QStringLiteral(FUDENA_UNINSTALLER), QStringLiteral("/S"),
              QStringLiteral("_?=") + windowsVariable(QStringLiteral("LOCALAPPDATA")) +
                  QStringLiteral(R"(\Programs\Fudena)")});
    EXPECT_NE(uninstalling, 0) << "the uninstaller removed a running program";
    EXPECT_EQ(fingerprint(installFolder()), before);
    EXPECT_EQ(uninstallEntries(), 1);

    ASSERT_TRUE(quit());
    ASSERT_TRUE(uninstallQuietly());
}

}  // namespace
