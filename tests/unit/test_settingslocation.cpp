#include "platform/core/platformerror.h"
#include "platform/core/settingspath.h"
#include "platform/core/tinifile.h"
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

TEST(SettingsLocation, BesideAWritableProgramElseTheUsersCopy) {
    const SettingsLocation own = settingsLocationFor(u"/home/u/bin/fudena"_s, true, u"/c"_s);
    EXPECT_EQ(own.file, u"/home/u/bin/fudena.ini"_s);
    EXPECT_TRUE(own.defaults.isEmpty());

    const SettingsLocation installed = settingsLocationFor(u"/usr/bin/fudena"_s, false, u"/c"_s);
    EXPECT_EQ(installed.file, u"/c/fudena/fudena.ini"_s);
    EXPECT_EQ(installed.defaults, u"/usr/bin/fudena.ini"_s);
}

TEST(SettingsLocation, TheRunningTestSitsInAWritableFolder) {
    const QString exe = QFileInfo(u"/proc/self/exe"_s).canonicalFilePath();
    ASSERT_FALSE(exe.isEmpty());
    EXPECT_EQ(executablePath(), exe);
    const SettingsLocation location = settingsLocation();
    EXPECT_EQ(location.file, exe + u".ini"_s);
    EXPECT_TRUE(location.defaults.isEmpty());
}

// A store with a file of defaults, as an installed program uses it: the user's copy in a folder
// that does not exist yet, the administrator's file beside the program.
class UserCopyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    QString userCopy = dir.filePath(u"config/fudena/fudena.ini"_s);
    QString defaults = dir.filePath(u"fudena.ini"_s);
    TIniFile ini{userCopy, defaults};
};

TEST_F(UserCopyTest, ReadsTheDefaultsUntilTheCopyExistsThenOnlyTheCopy) {
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Width"_s, 400), 400);  // neither file: the default
    unit::writeFile(defaults, "[Win]\r\nWidth=640\r\n");
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Width"_s, 400), 640);
    QDir().mkpath(QFileInfo(userCopy).path());
    unit::writeFile(userCopy, "[Win]\r\nHeight=300\r\n");
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Width"_s, 400), 400);
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Height"_s, 500), 300);
}

TEST_F(UserCopyTest, FirstWriteStartsTheCopyFromTheDefaultsInAPrivateFolder) {
    const QByteArray administrators = "[Win]\r\nWidth=640\r\n[Option]\r\nSaveFType=1\r\n";
    unit::writeFile(defaults, administrators);
    ini.writeBool(u"Option"_s, u"FBold"_s, true);

    EXPECT_EQ(unit::readFile(userCopy), administrators + "FBold=1\r\n");
    EXPECT_EQ(unit::readFile(defaults), administrators);  // never written
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(u"config"_s)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The administrator's values stay after the copy exists.
    EXPECT_EQ(ini.readInteger(u"Option"_s, u"SaveFType"_s, 0), 1);
}

TEST_F(UserCopyTest, FirstWriteWithoutDefaultsStartsAnEmptyCopy) {
    ini.writeInteger(u"Win"_s, u"Width"_s, 321);
    EXPECT_EQ(unit::readFile(userCopy), "[Win]\r\nWidth=321\r\n");
    EXPECT_FALSE(QFileInfo::exists(defaults));
}

TEST_F(UserCopyTest, ACopyThatCannotBeMadeReportsItsPath) {
    // A plain file where the folder should be: no user, not even root, can create it.
    unit::writeFile(dir.filePath(u"config"_s), "");
    unit::writeFile(defaults, "[Win]\r\nWidth=640\r\n");
    try {
        ini.writeInteger(u"Win"_s, u"Width"_s, 500);
        ADD_FAILURE() << "the write did not fail";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), userCopy + u" に書き込めません"_s);
    }
    EXPECT_EQ(unit::readFile(defaults), "[Win]\r\nWidth=640\r\n");
}

}  // namespace
}  // namespace fudena
