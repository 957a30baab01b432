// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The Windows installer under Wine, in a Wine prefix of its own, on the test's own X server: a
// silent install for one user, the installed program keeping its settings in the user's
// application data, an upgrade in place, an uninstall that keeps what is the user's, and a
// refusal while the program runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "tests/wine/wine_support.h"

namespace {

using winetest::filesBelow;
using winetest::fingerprint;
using winetest::setupExe;
using winetest::stagedFolder;

class WineInstaller : public e2e::ServerTest {
protected:
    static void SetUpTestSuite() {
        ServerTest::SetUpTestSuite();
        s_prefix = std::make_unique<winetest::Prefix>(server());
    }
    static void TearDownTestSuite() {
        s_prefix.reset();
        ServerTest::TearDownTestSuite();
    }

    void SetUp() override {
        if (setupExe().isEmpty() || !QFileInfo::exists(setupExe()) || stagedFolder().isEmpty())
            GTEST_SKIP() << "FUDENA_WIN_SETUP and FUDENA_WIN_DIR name no installer and staged "
                            "folder; scripts/windows.sh sets them";
        // A new prefix: nothing installed, no settings, as on a user's first day.
        if (!QFileInfo::exists(s_prefix->path() + QStringLiteral("/system.reg"))) {
            ASSERT_TRUE(s_prefix->boot());
        }
        m_localAppData = s_prefix->folder(QStringLiteral("LOCALAPPDATA"));
        m_appData = s_prefix->folder(QStringLiteral("APPDATA"));
        ASSERT_FALSE(m_localAppData.isEmpty());
        ASSERT_FALSE(m_appData.isEmpty());
        m_witness = std::make_unique<Witness>(server(), *this);
    }

    void TearDown() override { m_witness.reset(); }

    static int setup(const QStringList& args) {
        return s_prefix->wine(QStringList{setupExe()} + args);
    }

    QString installFolder() const { return m_localAppData + QStringLiteral("/Programs/Fudena"); }
    QString shortcut() const {
        return m_appData + QStringLiteral("/Microsoft/Windows/Start Menu/Programs/Fudena.lnk");
    }
    QString userSettings() const { return m_appData + QStringLiteral("/fudena/fudena.ini"); }
    QString uninstallKey() const { return winetest::kUserUninstall + QStringLiteral(R"(\Fudena)"); }
    int uninstallEntries() const {
        return int(
            s_prefix->entriesNamed(winetest::kUserUninstall, QStringLiteral("Fudena")).size());
    }
    ::testing::AssertionResult startInstalled() {
        return m_program.start(installFolder() + QStringLiteral("/fudena.exe"));
    }

    // The uninstaller as Settings > Apps runs it (QuietUninstallString): it hands over to a copy
    // of itself and returns at once, so the test waits for its effect, the key removed last.
    ::testing::AssertionResult uninstallQuietly() {
        const int started = s_prefix->wine(
            {installFolder() + u'/' + QStringLiteral(FUDENA_UNINSTALLER), QStringLiteral("/S")});
        if (started != 0)
            return ::testing::AssertionFailure() << "the uninstaller exited with " << started;
        return e2e::waitFor(
            "the uninstall key to go", [&] { return s_prefix->values(uninstallKey()).isEmpty(); },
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
            s_prefix->values(m_test.uninstallKey(), &key);
            return QStringLiteral(
                       "install folder %1:\n%2user's application data %3/fudena:\n%4"
                       "uninstall key:\n%5\n")
                .arg(m_test.installFolder(), e2e::listing(m_test.installFolder()), m_test.m_appData,
                     e2e::listing(m_test.m_appData + QStringLiteral("/fudena")),
                     QString::fromUtf8(key));
        }

    private:
        WineInstaller& m_test;
    };

    static inline std::unique_ptr<winetest::Prefix> s_prefix;
    QString m_localAppData;
    QString m_appData;
    winetest::Running m_program{server(), *s_prefix};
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
    const QMap<QString, QString> key = s_prefix->values(uninstallKey(), &printed);
    std::printf("the uninstall key:\n%s\n", printed.constData());
    const QString windowsFolder =
        s_prefix->variable(QStringLiteral("LOCALAPPDATA")) + QStringLiteral(R"(\Programs\Fudena)");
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
    ASSERT_TRUE(m_program.quit());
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
    const int uninstalling = s_prefix->wine(
        {installFolder() + u'/' + QStringLiteral(FUDENA_UNINSTALLER), QStringLiteral("/S"),
         QStringLiteral("_?=") + s_prefix->variable(QStringLiteral("LOCALAPPDATA")) +
             QStringLiteral(R"(\Programs\Fudena)")});
    EXPECT_NE(uninstalling, 0) << "the uninstaller removed a running program";
    EXPECT_EQ(fingerprint(installFolder()), before);
    EXPECT_EQ(uninstallEntries(), 1);

    ASSERT_TRUE(m_program.quit());
    ASSERT_TRUE(uninstallQuietly());
}

}  // namespace
