// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/platformerror.h"
#include "platform/paths/apppaths.h"
#include "platform/paths/settingspath.h"
#include "settings/tinifile.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace fudena {
namespace {

using namespace Qt::StringLiterals;

TEST(SettingsLocation, ConfigHomeFollowsTheBaseDirectoryRule) {
    const struct {
        const char* xdgConfigHome;
        const char* homeVariable;
        const char* expected;
    } cases[] = {
        {"/home/u/conf", "/home/u", "/home/u/conf"},
        {"", "/home/u", "/home/u/.config"},               // empty counts as unset
        {"relative/conf", "/home/u", "/home/u/.config"},  // so does a relative path
        {"", "/home/u/", "/home/u/.config"},
        {"", "", "/var/lib/u/.config"},  // no $HOME: the account's home
    };
    for (const auto& c : cases) {
        EXPECT_EQ(configHomeFor(c.xdgConfigHome, c.homeVariable, u"/var/lib/u"_s),
                  QString::fromUtf8(c.expected))
            << "XDG_CONFIG_HOME=" << c.xdgConfigHome << " HOME=" << c.homeVariable;
    }
}

TEST(SettingsLocation, ConfigDirsFollowTheBaseDirectoryRule) {
    const struct {
        const char* xdgConfigDirs;
        QStringList expected;
    } cases[] = {
        {"", {u"/etc/xdg"_s}},
        {"/a:/b", {u"/a"_s, u"/b"_s}},
        {"rel:/b::", {u"/b"_s}},         // relative and empty entries are ignored
        {"rel:other", {u"/etc/xdg"_s}},  // and with none left, the default
    };
    for (const auto& c : cases) {
        EXPECT_EQ(configDirsFor(c.xdgConfigDirs), c.expected)
            << "XDG_CONFIG_DIRS=" << c.xdgConfigDirs;
    }
}

TEST(SettingsLocation, TheAdministratorsFileIsTheFirstInTheConfigDirs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(u"empty"_s), first = dir.filePath(u"first"_s),
                  second = dir.filePath(u"second"_s);
    for (const QString& d : {empty, first, second}) {
        ASSERT_TRUE(QDir().mkpath(d + u"/fudena"_s));
    }
    // A folder of the file's name is no file.
    ASSERT_TRUE(QDir().mkpath(empty + u"/fudena/fudena.ini"_s));
    unit::writeFile(first + u"/fudena/fudena.ini"_s, "[Win]\r\nWidth=640\r\n");
    unit::writeFile(second + u"/fudena/fudena.ini"_s, "[Win]\r\nWidth=800\r\n");
    EXPECT_EQ(systemDefaultsIn({empty, first, second}), first + u"/fudena/fudena.ini"_s);
    EXPECT_EQ(systemDefaultsIn({second, first}), second + u"/fudena/fudena.ini"_s);
    // None at all: the first folder's, missing, which reads as empty.
    EXPECT_EQ(systemDefaultsIn({empty, second + u"/nothing"_s}), empty + u"/fudena/fudena.ini"_s);
}

TEST(SettingsLocation, BesideAPortableCopyElseTheUsersCopyForEveryone) {
    const SettingsLocation own =
        settingsLocationFor(u"/home/u/bin/fudena"_s, CopyKind::Portable, u"/c"_s, u"/etc/d"_s);
    EXPECT_EQ(own.file, u"/home/u/bin/fudena.ini"_s);
    EXPECT_TRUE(own.defaults.isEmpty());

    const SettingsLocation installed =
        settingsLocationFor(u"/usr/bin/fudena"_s, CopyKind::Installed, u"/c"_s, u"/etc/d"_s);
    EXPECT_EQ(installed.file, u"/c/fudena/fudena.ini"_s);
    EXPECT_EQ(installed.defaults, u"/etc/d"_s);
}

// Without any administrator's file, the first write still makes the user's config folders.
TEST(SettingsLocation, AnInstalledCopyWithoutAdministratorsFileStartsItsOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SettingsLocation location = settingsLocationFor(
        u"/usr/bin/fudena"_s, CopyKind::Installed, dir.filePath(u"home/.config"_s),
        systemDefaultsIn(configDirsFor(QFile::encodeName(dir.filePath(u"etc"_s)))));
    TIniFile ini(location.file, location.defaults);
    EXPECT_FALSE(ini.readBool(u"Option"_s, u"FBold"_s, false));
    ini.writeBool(u"Option"_s, u"FBold"_s, true);
    ini.updateFile();
    EXPECT_EQ(unit::readFile(dir.filePath(u"home/.config/fudena/fudena.ini"_s)),
              "[Option]\r\nFBold=1\r\n");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"etc"_s)));
}

// Which kind of copy a program is, from its folder: the install layout decides first, so root,
// who may write /usr/bin, still runs an installed copy there.
TEST(SettingsLocation, TheLayoutOrAnUnwritableFolderMakesAnInstalledCopy) {
    // data folder, installer's mark beside, folder writable
    EXPECT_EQ(copyKindFor(false, false, true), CopyKind::Portable);
    EXPECT_EQ(copyKindFor(true, false, true), CopyKind::Installed);
    EXPECT_EQ(copyKindFor(false, true, true), CopyKind::Installed);
    EXPECT_EQ(copyKindFor(false, false, false), CopyKind::Installed);
    EXPECT_EQ(copyKindFor(true, true, false), CopyKind::Installed);
    EXPECT_EQ(dataDirFromExecutableDir(), u"../share/fudena"_s);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(u"usr/bin"_s);
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(copyKindOf(bin), CopyKind::Portable);  // a folder of the user's own
    for (const QString& mark : installerMarks()) {
        // An install on Windows: the per-user installer's folder is the user's own, and the
        // per-machine one's is writable under Wine or from an elevated prompt.
        unit::writeFile(bin + u'/' + mark, "MZ");
#ifdef _WIN32
        EXPECT_EQ(copyKindOf(bin), CopyKind::Installed) << mark.toStdString();
#else
        EXPECT_EQ(copyKindOf(bin), CopyKind::Portable) << mark.toStdString();
#endif
        ASSERT_TRUE(QFile::remove(bin + u'/' + mark));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"usr/share/fudena"_s)));
    EXPECT_EQ(dataDirFor(bin), dir.filePath(u"usr/share/fudena"_s));
    EXPECT_EQ(copyKindOf(bin), CopyKind::Installed);
    EXPECT_EQ(copyKindOf(QString()), CopyKind::Portable);
}

// A folder that takes no new file, not even from root: the immutable attribute refuses them.
TEST(SettingsLocation, AFolderRootCannotWriteMakesAnInstalledCopy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(u"bin"_s);
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(copyKindOf(bin), CopyKind::Portable);
    const unit::Immutable sealed(bin);
    if (!sealed)
        GTEST_SKIP() << "sealing a folder needs root and a Linux file system with the immutable "
                        "attribute";
    EXPECT_EQ(copyKindOf(bin), CopyKind::Installed);
}

TEST(AppPaths, TheRunningTestIsAPortableCopy) {
#ifdef _WIN32
    // The wide-character path with "/" separators; ".exe" gives way to ".ini".
    const QString exe = executablePath();
    ASSERT_TRUE(exe.endsWith(u"/unit_test_settingslocation.exe"_s)) << exe.toStdString();
    EXPECT_TRUE(QFileInfo(exe).isFile());
    EXPECT_FALSE(exe.contains(u'\\'));
    const QString settings = exe.chopped(4) + u".ini"_s;
#else
    const QString exe = QFileInfo(u"/proc/self/exe"_s).canonicalFilePath();
    ASSERT_FALSE(exe.isEmpty());
    EXPECT_EQ(executablePath(), exe);
    const QString settings = exe + u".ini"_s;
#endif
    const AppPaths paths = findAppPaths();
    EXPECT_EQ(paths.executableDir, QFileInfo(exe).path());
    EXPECT_EQ(paths.kind, CopyKind::Portable);
    EXPECT_EQ(paths.settings.file, settings);
    EXPECT_TRUE(paths.settings.defaults.isEmpty());
    // A guide lying beside the test or in its folder is found; else the current folder's name.
    const QString current = QDir::current().filePath(u"readme.txt"_s);
    if (paths.guide.found)
        EXPECT_TRUE(paths.guide.path == current ||
                    paths.guide.path == paths.executableDir + u"/readme.txt"_s)
            << paths.guide.path.toStdString();
    else
        EXPECT_EQ(paths.guide.path, current);
}

// Everything follows from the one look at the executable's folder: an install layout around it
// gives the user's settings under the config folder and the installed guide; a folder of the
// user's own gives the file beside the executable and the guide in the current folder.
TEST(AppPaths, TheLayoutAroundTheExecutableDecidesEveryPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(u"usr/bin"_s);
    const QString work = dir.filePath(u"work"_s);
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(work));
    unit::writeFile(work + u"/readme.txt"_s, "unrelated");
    const ConfigFolders folders{dir.filePath(u"home/.config"_s), dir.filePath(u"etc/fudena.ini"_s)};

    AppPaths paths = appPathsFor(bin + u"/fudena"_s, work, folders);
    EXPECT_EQ(paths.executableDir, bin);
    EXPECT_EQ(paths.kind, CopyKind::Portable);
    EXPECT_EQ(paths.settings.file, bin + u"/fudena.ini"_s);
    EXPECT_TRUE(paths.settings.defaults.isEmpty());
    EXPECT_EQ(paths.guide.path, work + u"/readme.txt"_s);
    EXPECT_TRUE(paths.guide.found);

    ASSERT_TRUE(QDir().mkpath(dataDirFor(bin)));
    unit::writeFile(dataDirFor(bin) + u"/readme.txt"_s, "guide");
    paths = appPathsFor(bin + u"/fudena"_s, work, folders);
    EXPECT_EQ(paths.kind, CopyKind::Installed);
    EXPECT_EQ(paths.settings.file, folders.configHome + u"/fudena/fudena.ini"_s);
    EXPECT_EQ(paths.settings.defaults, folders.systemDefaults);
    EXPECT_EQ(paths.guide.path, dataDirFor(bin) + u"/readme.txt"_s);
    EXPECT_TRUE(paths.guide.found);

    // A program the system cannot place is a portable copy that finds only the current
    // folder's guide.
    paths = appPathsFor(QString(), work, folders);
    EXPECT_TRUE(paths.executableDir.isEmpty());
    EXPECT_EQ(paths.kind, CopyKind::Portable);
    EXPECT_EQ(paths.guide.path, work + u"/readme.txt"_s);
}

// A store with a file of defaults, as an installed program uses it: the user's copy in a folder
// that does not exist yet, the administrator's file elsewhere.
class UserCopyTest : public unit::TempFolderTest {
protected:
    // A store of its own for each read or write, as each settings operation makes one.
    TIniFile store() const { return TIniFile{userCopy, defaults}; }

    QString userCopy = path(u"config/fudena/fudena.ini"_s);
    QString defaults = path(u"fudena.ini"_s);
};

TEST_F(UserCopyTest, ReadsTheDefaultsUntilTheCopyExistsThenOnlyTheCopy) {
    EXPECT_EQ(store().readInteger(u"Win"_s, u"Width"_s, 400), 400);  // neither file: the default
    unit::writeFile(defaults, "[Win]\r\nWidth=640\r\n");
    EXPECT_EQ(store().readInteger(u"Win"_s, u"Width"_s, 400), 640);
    QDir().mkpath(QFileInfo(userCopy).path());
    unit::writeFile(userCopy, "[Win]\r\nHeight=300\r\n");
    const TIniFile ini = store();
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Width"_s, 400), 400);
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Height"_s, 500), 300);
}

TEST_F(UserCopyTest, FirstWriteStartsTheCopyFromTheDefaultsInAPrivateFolder) {
    const QByteArray administrators = "[Win]\r\nWidth=640\r\n[Option]\r\nSaveFType=1\r\n";
    unit::writeFile(defaults, administrators);
    TIniFile ini = store();
    ini.writeBool(u"Option"_s, u"FBold"_s, true);
    ini.writeInteger(u"Win"_s, u"Height"_s, 480);
    ini.updateFile();

    EXPECT_EQ(unit::readFile(userCopy),
              "[Win]\r\nWidth=640\r\nHeight=480\r\n[Option]\r\nSaveFType=1\r\nFBold=1\r\n");
    EXPECT_EQ(unit::readFile(defaults), administrators);  // never written
#ifndef _WIN32  // Windows folders have access lists, not modes
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(u"config"_s)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif
    // The administrator's values stay after the copy exists.
    EXPECT_EQ(store().readInteger(u"Option"_s, u"SaveFType"_s, 0), 1);
}

TEST_F(UserCopyTest, FirstWriteWithoutDefaultsStartsAnEmptyCopy) {
    TIniFile ini = store();
    ini.writeInteger(u"Win"_s, u"Width"_s, 321);
    ini.updateFile();
    EXPECT_EQ(unit::readFile(userCopy), "[Win]\r\nWidth=321\r\n");
    EXPECT_FALSE(QFileInfo::exists(defaults));
}

TEST_F(UserCopyTest, ACopyThatCannotBeMadeReportsItsPath) {
    // A plain file where the folder should be: no user, not even root, can create it.
    unit::writeFile(path(u"config"_s), "");
    unit::writeFile(defaults, "[Win]\r\nWidth=640\r\n");
    TIniFile ini = store();
    ini.writeInteger(u"Win"_s, u"Width"_s, 500);
    try {
        ini.updateFile();
        ADD_FAILURE() << "the write did not fail";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), userCopy + u" に書き込めません"_s);
    }
    EXPECT_EQ(unit::readFile(defaults), "[Win]\r\nWidth=640\r\n");
}

}  // namespace
}  // namespace fudena
