// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The per-machine MSI under Wine, each case in a Wine prefix of its own, as a school's IT pushes
// it: msiexec /qn installs for every user, an administrator's defaults reach each user's first
// start, a newer MSI replaces an older one and not the other way round, the uninstall keeps what
// is the users', and the per-user installer beside it on one PC stays whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/wine/wine_support.h"

namespace {

using winetest::filesBelow;
using winetest::fingerprint;
using winetest::msiFile;
using winetest::setupExe;
using winetest::stagedFolder;

// The next version up, as Windows Installer compares versions: by their first three numbers.
QString newerVersion(const QString& version) {
    QStringList parts = version.split(u'.');
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    parts[2] = QString::number(parts[2].toInt() + 1);
    return parts.mid(0, 3).join(u'.');
}

const QByteArray kDefaults =
    "[Win]\r\nWidth=480\r\nHeight=520\r\nTop=40\r\nLeft=60\r\n"
    "[Option]\r\nSaveFType=1\r\nJCompSize=80\r\n";
const QByteArray kUserSettings =
    "[Win]\r\nWidth=430\r\nHeight=470\r\nTop=10\r\nLeft=20\r\n"
    "WinState=0\r\n[Option]\r\nFBold=1\r\nSaveFType=0\r\n";

class WineMsi : public e2e::ServerTest {
protected:
    void SetUp() override {
        if (msiFile().isEmpty() || !QFileInfo::exists(msiFile()) || stagedFolder().isEmpty())
            GTEST_SKIP() << "FUDENA_WIN_MSI and FUDENA_WIN_DIR name no MSI and staged folder; "
                            "scripts/windows.sh sets them";
        // A new PC: nothing installed, no settings, no defaults.
        ASSERT_TRUE(m_prefix.boot());
        m_programFiles = m_prefix.folder(QStringLiteral("ProgramFiles"));
        m_appData = m_prefix.folder(QStringLiteral("APPDATA"));
        m_programData = m_prefix.folder(QStringLiteral("ProgramData"));
        m_documents = m_prefix.folder(QStringLiteral("USERPROFILE")) + QStringLiteral("/Documents");
        ASSERT_FALSE(m_programFiles.isEmpty());
        ASSERT_FALSE(m_appData.isEmpty());
        ASSERT_FALSE(m_programData.isEmpty());
        m_witness = std::make_unique<Witness>(server(), *this);
    }

    void TearDown() override { m_witness.reset(); }

    // msiexec as an administrator types it, with a full log; its exit code.
    int msiexec(const QString& action, const QString& msi) {
        m_log = m_work.filePath(QStringLiteral("msiexec-%1.log").arg(++m_runs));
        return m_prefix.wine({QStringLiteral("msiexec"), action, winetest::windowsPath(msi),
                              QStringLiteral("/qn"), QStringLiteral("/l*v"),
                              winetest::windowsPath(m_log)});
    }

    QString installFolder() const { return m_programFiles + QStringLiteral("/Fudena"); }
    QString userSettings() const { return m_appData + QStringLiteral("/fudena/fudena.ini"); }
    QString defaults() const { return m_programData + QStringLiteral("/fudena/fudena.ini"); }
    // Windows puts a per-machine package's shortcut in the all-users Start menu (ProgramData);
    // Wine 8 puts it in the installing user's (APPDATA). Either is where this prefix's Start
    // menu shows it; the test says which it found.
    QStringList shortcutPlaces() const {
        const QString programs =
            QStringLiteral("/Microsoft/Windows/Start Menu/Programs/Fudena.lnk");
        return {m_programData + programs, m_appData + programs};
    }
    QString shortcut() const {
        for (const QString& place : shortcutPlaces())
            if (QFileInfo(place).isFile())
                return place;
        return {};
    }

    // The machine's entries under Apps that are Fudena's.
    QStringList entries() const {
        return m_prefix.entriesNamed(winetest::kMachineUninstall, QStringLiteral("Fudena"));
    }

    // The staged files, and the mark that makes them an installed copy.
    static QStringList installedFiles() {
        QStringList files = filesBelow(stagedFolder());
        files << QStringLiteral(FUDENA_MSI_MARK);
        files.sort();
        return files;
    }

    // An MSI of a newer version from the same stage, built as scripts/windows.sh builds one.
    QString buildNewerMsi(const QString& version) {
        const QString out = m_work.filePath(QStringLiteral("fudena-%1-x64.msi").arg(version));
        QProcess build;
        build.setProcessChannelMode(QProcess::ForwardedChannels);
        build.start(
            QStringLiteral("python3"),
            {qEnvironmentVariable("FUDENA_WIN_MSI_SCRIPT"), QStringLiteral("--config"),
             qEnvironmentVariable("FUDENA_WIN_MSI_CONFIG"), QStringLiteral("--stage"),
             stagedFolder(), QStringLiteral("--version"), version, QStringLiteral("--out"), out});
        EXPECT_TRUE(build.waitForFinished(300000) && build.exitCode() == 0)
            << "msi.py did not build " << out.toStdString();
        return out;
    }

    // What a failure leaves to look at: the screen, the folders the MSI and the program touch,
    // the entries, and the end of msiexec's last log.
    class Witness : public e2e::Witness {
    public:
        Witness(const e2e::XServer& x, WineMsi& test) : e2e::Witness(x), m_test(test) {}
        ~Witness() override { stopWitnessing(); }

    protected:
        QString evidence() override {
            QString log = QString::fromUtf8(e2e::readFile(m_test.m_log).value_or("(none)"));
            log = log.right(4000);
            return QStringLiteral(
                       "install folder %1:\n%2user's settings %3:\n%4defaults %5:\n%6"
                       "entries: %7\nmsiexec's log %8 (its end):\n%9\n")
                .arg(m_test.installFolder(), e2e::listing(m_test.installFolder()),
                     m_test.m_appData + QStringLiteral("/fudena"),
                     e2e::listing(m_test.m_appData + QStringLiteral("/fudena")),
                     m_test.m_programData + QStringLiteral("/fudena"),
                     e2e::listing(m_test.m_programData + QStringLiteral("/fudena")),
                     m_test.entries().join(QStringLiteral(", ")), m_test.m_log, log);
        }

    private:
        WineMsi& m_test;
    };

    winetest::Prefix m_prefix{server()};
    QTemporaryDir m_work;
    QString m_programFiles;
    QString m_appData;
    QString m_programData;
    QString m_documents;
    QString m_log;
    int m_runs = 0;
    std::unique_ptr<Witness> m_witness;
};

TEST_F(WineMsi, InstallsSilentlyForEveryUser) {
    ASSERT_EQ(msiexec(QStringLiteral("/i"), msiFile()), 0);

    // The staged files, byte for byte, and the mark.
    EXPECT_EQ(filesBelow(installFolder()), installedFiles());
    for (const QString& file : filesBelow(stagedFolder()))
        EXPECT_EQ(e2e::readFile(installFolder() + u'/' + file),
                  e2e::readFile(stagedFolder() + u'/' + file))
            << file.toStdString();

    EXPECT_FALSE(shortcut().isEmpty())
        << "no shortcut in " << shortcutPlaces().join(QStringLiteral(" or ")).toStdString();
    std::printf("the shortcut: %s\n", qPrintable(shortcut()));
    // It leads to the installed program (a link holds its target's path, in ANSI or UTF-16).
    const QByteArray link = e2e::readFile(shortcut()).value_or(QByteArray());
    const QString target = QStringLiteral(R"(Fudena\fudena.exe)");
    EXPECT_TRUE(
        link.contains(target.toLatin1()) ||
        link.contains(QByteArray(reinterpret_cast<const char*>(target.utf16()), target.size() * 2)))
        << "the shortcut names no " << target.toStdString();

    const QStringList installed = entries();
    ASSERT_EQ(installed.size(), 1) << installed.join(QStringLiteral(", ")).toStdString();
    QByteArray printed;
    const QMap<QString, QString> entry = m_prefix.values(installed.first(), &printed);
    std::printf("the entry under Apps:\n%s\n", printed.constData());
    EXPECT_EQ(entry.value(QStringLiteral("DisplayName")), QStringLiteral("Fudena"));
    EXPECT_EQ(entry.value(QStringLiteral("DisplayVersion")), QStringLiteral(FUDENA_VERSION));
    EXPECT_EQ(entry.value(QStringLiteral("Publisher")), QStringLiteral(FUDENA_PUBLISHER));
    EXPECT_EQ(entry.value(QStringLiteral("NoModify")), QStringLiteral("0x1"));
    EXPECT_EQ(entry.value(QStringLiteral("NoRepair")), QStringLiteral("0x1"));
    EXPECT_TRUE(entry.value(QStringLiteral("UninstallString"))
                    .startsWith(QStringLiteral("MsiExec.exe /X{")))
        << entry.value(QStringLiteral("UninstallString")).toStdString();
}

// Wine runs every program as an administrator, so the program's folder is writable here: only
// the MSI's mark makes this an installed copy.
TEST_F(WineMsi, AnAdministratorsDefaultsReachEachUsersFirstStart) {
    ASSERT_TRUE(QDir().mkpath(m_programData + QStringLiteral("/fudena")));
    ASSERT_TRUE(e2e::writeFile(defaults(), kDefaults));
    ASSERT_EQ(msiexec(QStringLiteral("/i"), msiFile()), 0);

    winetest::Running program(server(), m_prefix);
    ASSERT_TRUE(program.start(installFolder() + QStringLiteral("/fudena.exe")));
    // The defaults' bounds: left 60, top 40, 480 x 520. Without a window manager the X window
    // is what lies below Wine's caption, which Wine leaves to a window manager to draw: the
    // left, right and bottom edges are the bounds', the top is a caption's height lower.
    const QRect shown = e2e::windowGeometry(server(), program.window());
    EXPECT_EQ(shown.left(), 60) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.width(), 480) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.top() + shown.height(), 40 + 520) << ::testing::PrintToString(shown);
    EXPECT_TRUE(shown.top() > 40 && shown.top() < 40 + 60) << ::testing::PrintToString(shown);

    // Saved through the system's dialog into Documents; JPEG is the type the defaults chose.
    const QString dialog = winetest::openSaveDialog(server(), program.window());
    ASSERT_FALSE(dialog.isEmpty());
    winetest::key(server(), QStringLiteral("End"));
    winetest::key(server(), QStringLiteral("shift+Home"));
    winetest::type(server(), m_prefix.variable(QStringLiteral("USERPROFILE")) +
                                 QStringLiteral(R"(\Documents\page)"));
    winetest::key(server(), QStringLiteral("Return"));
    // Wine's dialog adds the chosen type's extension to the name, as Windows does.
    QString saved;
    ASSERT_TRUE(e2e::waitFor(
        "the page saved as " + m_documents.toStdString() + "/page.*",
        [&] {
            const QStringList found =
                QDir(m_documents).entryList({QStringLiteral("page.*")}, QDir::Files);
            saved = found.isEmpty() ? QString() : m_documents + u'/' + found.first();
            return !saved.isEmpty();
        },
        [&] { return e2e::listing(m_documents); }, 60000));
    EXPECT_TRUE(saved.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) << saved.toStdString();
    EXPECT_TRUE(e2e::waitFor(
        "a JPEG in " + saved.toStdString(),
        [&] { return e2e::readFile(saved).value_or(QByteArray()).startsWith("\xFF\xD8\xFF"); },
        [&] { return QString::fromLatin1(e2e::readFile(saved).value_or("").left(16).toHex()); }));

    ASSERT_TRUE(program.quit());
    const QByteArray written = e2e::readFile(userSettings()).value_or(QByteArray());
    EXPECT_TRUE(written.contains("SaveFType=1\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("Width=480\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("Height=520\r\n")) << written.constData();
    EXPECT_FALSE(QFileInfo::exists(installFolder() + QStringLiteral("/fudena.ini")))
        << "the installed copy wrote its settings beside the program";
    EXPECT_EQ(filesBelow(installFolder()), installedFiles());
    EXPECT_EQ(e2e::readFile(defaults()), kDefaults);
}

TEST_F(WineMsi, ANewerVersionReplacesTheOlderAndNeverTheOtherWayRound) {
    const QString newer = newerVersion(QStringLiteral(FUDENA_VERSION));
    const QString newerMsi = buildNewerMsi(newer);
    ASSERT_TRUE(QFileInfo::exists(newerMsi));

    ASSERT_EQ(msiexec(QStringLiteral("/i"), msiFile()), 0);
    ASSERT_TRUE(QDir().mkpath(m_appData + QStringLiteral("/fudena")));
    ASSERT_TRUE(e2e::writeFile(userSettings(), kUserSettings));

    EXPECT_EQ(msiexec(QStringLiteral("/i"), newerMsi), 0);
    QStringList installed = entries();
    ASSERT_EQ(installed.size(), 1) << installed.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(m_prefix.values(installed.first()).value(QStringLiteral("DisplayVersion")), newer);
    EXPECT_EQ(filesBelow(installFolder()), installedFiles());
    EXPECT_EQ(e2e::readFile(userSettings()), kUserSettings);

    // The older one refuses (Windows exits with 1603 and logs why; Wine with its own code) and
    // leaves the newer one as it was.
    const QMap<QString, QString> before = fingerprint(installFolder());
    EXPECT_NE(msiexec(QStringLiteral("/i"), msiFile()), 0)
        << "the older MSI went over the newer install";
    installed = entries();
    ASSERT_EQ(installed.size(), 1) << installed.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(m_prefix.values(installed.first()).value(QStringLiteral("DisplayVersion")), newer);
    EXPECT_EQ(fingerprint(installFolder()), before);
    EXPECT_EQ(e2e::readFile(userSettings()), kUserSettings);
}

TEST_F(WineMsi, UninstallRemovesWhatItInstalledAndKeepsWhatIsTheUsers) {
    ASSERT_TRUE(QDir().mkpath(m_programData + QStringLiteral("/fudena")));
    ASSERT_TRUE(e2e::writeFile(defaults(), kDefaults));
    ASSERT_EQ(msiexec(QStringLiteral("/i"), msiFile()), 0);
    ASSERT_TRUE(QDir().mkpath(m_appData + QStringLiteral("/fudena")));
    ASSERT_TRUE(e2e::writeFile(userSettings(), kUserSettings));
    const QString picture = m_documents + QStringLiteral("/書.bmp");
    ASSERT_TRUE(e2e::writeFile(picture, "BM the user's own"));
    ASSERT_FALSE(shortcut().isEmpty());

    EXPECT_EQ(msiexec(QStringLiteral("/x"), msiFile()), 0);
    EXPECT_FALSE(QFileInfo::exists(installFolder())) << e2e::listing(installFolder()).toStdString();
    EXPECT_EQ(shortcut(), QString());
    EXPECT_EQ(entries(), QStringList());
    EXPECT_EQ(e2e::readFile(userSettings()), kUserSettings);
    EXPECT_EQ(e2e::readFile(defaults()), kDefaults);
    EXPECT_EQ(e2e::readFile(picture), QByteArray("BM the user's own"));
}

// Two installs on one PC: each has its own folder and entry, and neither uninstall touches the
// other's files.
TEST_F(WineMsi, ThePerUserInstallerBesideItStaysWhole) {
    if (setupExe().isEmpty() || !QFileInfo::exists(setupExe()))
        GTEST_SKIP() << "FUDENA_WIN_SETUP names no installer";
    const QString perUser =
        m_prefix.folder(QStringLiteral("LOCALAPPDATA")) + QStringLiteral("/Programs/Fudena");
    auto nsisInstall = [&] { return m_prefix.wine({setupExe(), QStringLiteral("/S")}); };
    // The per-user uninstaller hands over to a copy of itself and returns at once: the test
    // waits for its entry, removed last.
    auto nsisUninstall = [&] {
        EXPECT_EQ(
            m_prefix.wine({perUser + QStringLiteral("/" FUDENA_UNINSTALLER), QStringLiteral("/S")}),
            0);
        return e2e::waitFor(
            "the per-user entry to go",
            [&] {
                return m_prefix.entriesNamed(winetest::kUserUninstall, QStringLiteral("Fudena"))
                    .isEmpty();
            },
            {}, 120000);
    };

    ASSERT_EQ(nsisInstall(), 0);
    ASSERT_EQ(msiexec(QStringLiteral("/i"), msiFile()), 0);
    EXPECT_EQ(entries().size(), 1);
    EXPECT_EQ(m_prefix.entriesNamed(winetest::kUserUninstall, QStringLiteral("Fudena")).size(), 1);
    const QMap<QString, QString> machineCopy = fingerprint(installFolder());
    ASSERT_TRUE(nsisUninstall());
    EXPECT_FALSE(QFileInfo::exists(perUser + QStringLiteral("/fudena.exe")));
    EXPECT_EQ(fingerprint(installFolder()), machineCopy);
    EXPECT_EQ(entries().size(), 1);

    ASSERT_EQ(nsisInstall(), 0);
    const QMap<QString, QString> userCopy = fingerprint(perUser);
    EXPECT_EQ(msiexec(QStringLiteral("/x"), msiFile()), 0);
    EXPECT_FALSE(QFileInfo::exists(installFolder()));
    EXPECT_EQ(fingerprint(perUser), userCopy);
    EXPECT_EQ(m_prefix.entriesNamed(winetest::kUserUninstall, QStringLiteral("Fudena")).size(), 1);
    ASSERT_TRUE(nsisUninstall());
}

}  // namespace
