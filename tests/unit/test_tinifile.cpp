// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/platformerror.h"
#include "platform/paths/settingspath.h"
#include "settings/tinifile.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace fudena {
namespace {

using namespace Qt::StringLiterals;

// Checks the settings store against real files in a temporary folder, and then, without touching
// the disk, how the settings file's name is derived from the executable's. The store cases share
// one path and seed it with exact bytes where a file must exist beforehand. They open a store on
// it and compare either the typed reads or the whole file afterwards. Writes are gathered in the
// store and reach the disk only through updateFile(), so several cases look at the file both
// before and after that call.
class TIniFileTest : public unit::TempFolderTest {
protected:
    QString path = m_dir.filePath(u"fudena.ini"_s);
};

// One line of text and what three reads of it must give. When boolFalse and boolTrue agree, the
// stored number decided; when they differ, the caller's default came through.
struct ReadCase {
    const char* line;  // the text of the "Win" section's only line
    int integer;       // readInteger(..., 400)
    bool boolFalse;    // readBool(..., false)
    bool boolTrue;     // readBool(..., true)
};

TEST_F(TIniFileTest, ReadsIntegersAndBooleansThroughTheFile) {
    // The number may be quoted, padded or hexadecimal: 0x280 and $280 are both 2*256 + 8*16 = 640.
    // Trailing text as in 640px rejects the whole value instead of yielding 640, and a missing key
    // behaves like an unreadable one. For booleans every non-zero number counts as true, -50 and 2
    // included.
    const ReadCase cases[] = {
        {"Width=640", 640, true, true},     {"Width= 640 ", 640, true, true},
        {"Width=\"640\"", 640, true, true}, {"width=0x280", 640, true, true},
        {"WIDTH=$280", 640, true, true},    {"Width=-50", -50, true, true},
        {"Width=abc", 400, false, true},    {"Width=640px", 400, false, true},
        {"Width=true", 400, false, true},   {"Width=", 400, false, true},
        {"Width=0", 0, false, false},       {"Width=2", 2, true, true},
        {"Height=640", 400, false, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.line);
        unit::writeFile(path, "[Win]\r\n" + QByteArray(c.line) + "\r\n");
        // A new store for each row, because a store keeps what it first read and would not see the
        // next row's file.
        const TIniFile ini(path);
        EXPECT_EQ(ini.readInteger(u"Win"_s, u"Width"_s, 400), c.integer);
        EXPECT_EQ(ini.readBool(u"Win"_s, u"Width"_s, false), c.boolFalse);
        EXPECT_EQ(ini.readBool(u"Win"_s, u"Width"_s, true), c.boolTrue);
    }
}

TEST_F(TIniFileTest, ReadsTheFileOnceAndCreatesNothingUntilWritten) {
    EXPECT_EQ(TIniFile(path).readInteger(u"Option"_s, u"JCompSize"_s, 100), 100);
    EXPECT_FALSE(QFileInfo::exists(path)) << "reading must not create the file";

    unit::writeFile(path, "[Option]\r\nJCompSize=50\r\nWinWidth=640\r\n");
    const TIniFile ini(path);
    // This read has to come before the file is rewritten: it makes sure the store has taken in the
    // old contents.
    EXPECT_EQ(ini.readInteger(u"Option"_s, u"JCompSize"_s, 100), 50);
    unit::writeFile(path, "[Option]\r\nJCompSize=75\r\nWinWidth=800\r\n");
    EXPECT_EQ(ini.readInteger(u"Option"_s, u"WinWidth"_s, 400), 640)
        << "one store's reads come from one read of the file";
    EXPECT_EQ(TIniFile(path).readInteger(u"Option"_s, u"WinWidth"_s, 400), 800)
        << "the next store sees the file as it is then";
}

TEST_F(TIniFileTest, WritesDecimalAndOneOrZeroInWriteOrderAtTheUpdate) {
    TIniFile ini(path);
    ini.writeInteger(u"Win"_s, u"Width"_s, 800);
    ini.writeInteger(u"Win"_s, u"Height"_s, 600);
    // INT_MIN is spelled as a subtraction because 2147483648 does not fit an int, so negating that
    // literal would give a wider type.
    ini.writeInteger(u"Win"_s, u"Top"_s, -2147483647 - 1);
    ini.writeInteger(u"Win"_s, u"Left"_s, 0);
    ini.writeBool(u"Win"_s, u"WinState"_s, false);
    ini.writeBool(u"Option"_s, u"FBold"_s, true);
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing reaches the file before the update";
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Height"_s, 500), 600) << "gathered values read back";
    ini.updateFile();
    EXPECT_EQ(unit::readFile(path),
              "[Win]\r\nWidth=800\r\nHeight=600\r\nTop=-2147483648\r\nLeft=0\r\nWinState=0\r\n"
              "[Option]\r\nFBold=1\r\n");

    // The second update changes two existing keys. Each keeps its place in its section, and the
    // untouched keys stay as they were.
    ini.writeBool(u"Win"_s, u"WinState"_s, true);
    ini.writeBool(u"Option"_s, u"FBold"_s, false);
    ini.updateFile();
    EXPECT_EQ(unit::readFile(path),
              "[Win]\r\nWidth=800\r\nHeight=600\r\nTop=-2147483648\r\nLeft=0\r\nWinState=1\r\n"
              "[Option]\r\nFBold=0\r\n");
    EXPECT_EQ(ini.readInteger(u"Win"_s, u"Top"_s, 20), -2147483647 - 1);
}

TEST_F(TIniFileTest, RefusedUpdateLeavesTheFileNamesItAndKeepsTheValues) {
    const QByteArray before = "[Win]\r\nWidth=400\r\n";
    unit::writeFile(path, before);
    // Mode 0444, and on Windows the read-only attribute.
    ASSERT_TRUE(QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    TIniFile ini(path);
    ini.writeInteger(u"Win"_s, u"Width"_s, 800);
    ini.writeInteger(u"Win"_s, u"Height"_s, 600);
    try {
        ini.updateFile();
        // Reached only when updateFile() returns normally; FAIL() then leaves the test at once.
        FAIL() << "write to a read-only file was not refused";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), path + u" に書き込めません"_s);
    }
    EXPECT_EQ(unit::readFile(path), before) << "no key of the refused update reached the file";

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The same store is updated again without setting anything anew, so both values must have
    // survived the refusal: Width is replaced and Height is added after it.
    ini.updateFile();
    EXPECT_EQ(unit::readFile(path), "[Win]\r\nWidth=800\r\nHeight=600\r\n");
}

TEST(SettingsPath, ReplacesOnlyTheFileNamesExtension) {
    // Only the last dot after the last slash counts: fudena.tar.gz loses just .gz, and the dot in
    // the folder fudena-1.2 is ignored. A trailing dot is an empty extension, and .hidden is all
    // extension, which leaves .ini.
    const struct {
        const char* executable;
        const char* settings;
    } cases[] = {
        {"/opt/fudena/fudena", "/opt/fudena/fudena.ini"},
        {"/opt/fudena/fudena.exe", "/opt/fudena/fudena.ini"},
        {"/opt/fudena/fudena.tar.gz", "/opt/fudena/fudena.tar.ini"},
        {"/opt/fudena-1.2/fudena", "/opt/fudena-1.2/fudena.ini"},
        {"/opt/v.1/fudena.", "/opt/v.1/fudena.ini"},
        {"/opt/.hidden", "/opt/.ini"},
        {"fudena", "fudena.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settingsPathFor(QString::fromUtf8(c.executable)), QString::fromUtf8(c.settings))
            << c.executable;
    }
}

}  // namespace
}  // namespace fudena
