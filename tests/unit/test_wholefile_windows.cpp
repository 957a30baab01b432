// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The whole-file writer where Windows differs from POSIX systems: a file opened in text mode
// turns "\n" into "\r\n" and stops reading at Ctrl+Z, a narrow name loses its Japanese characters,
// and a rename over an existing file fails. The first cases hold on every system and run on
// both; the last need Windows' own ways to refuse a replacement.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/core/wholefile.h"
#include "tests/unit/unit_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fudena {
namespace {

using namespace Qt::StringLiterals;

QByteArray everyByte() {
    QByteArray bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    // The ones text mode would touch, side by side.
    return bytes + QByteArray("\n\r\n\x1a\r\x1a\n", 7);
}

// The whole write in one go, as the settings file and a picture are written: open, write, commit.
bool writeWhole(const QString& fileName, QByteArrayView contents) {
    WholeFile file(fileName);
    return file.isOpen() &&
           file.device().write(contents.data(), contents.size()) == contents.size() &&
           file.commit();
}

using WholeFileWindows = unit::TempFolderTest;

TEST_F(WholeFileWindows, BinaryBytesArriveExactlyForANewFileAndAnOverwrite) {
    const QString path = m_dir.filePath(u"page.bmp"_s);
    ASSERT_TRUE(writeWhole(path, everyByte()));
    EXPECT_EQ(unit::readFile(path), everyByte());
    EXPECT_EQ(QFileInfo(path).size(), everyByte().size());

    const QByteArray shorter = everyByte().right(300);
    ASSERT_TRUE(writeWhole(path, shorter));
    EXPECT_EQ(unit::readFile(path), shorter);
    EXPECT_EQ(entries(), QStringList{u"page.bmp"_s});
}

TEST_F(WholeFileWindows, AJapaneseNameInAJapaneseFolderIsWrittenAsItIs) {
    const QString folder = path(u"書道の練習"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = u"筆な・木.bmp"_s;
    const QString path = folder + u'/' + name;
    ASSERT_TRUE(writeWhole(path, "first"));
    ASSERT_TRUE(writeWhole(path, "second"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    EXPECT_EQ(unit::readFile(path), QByteArray("second"));
    EXPECT_TRUE(WholeFile::replacesFile(path));
    WholeFile current(path);
    QByteArray read;
    ASSERT_TRUE(current.readCurrent(read));
    EXPECT_EQ(read, QByteArray("second"));
}

TEST_F(WholeFileWindows, AnUncommittedWriteLeavesTheOldFileAndNothingElse) {
    const QString path = m_dir.filePath(u"fudena.ini"_s);
    unit::writeFile(path, "[Win]\r\nWidth=400\r\n");
    {
        WholeFile file(path);
        ASSERT_TRUE(file.isOpen());
        ASSERT_EQ(file.device().write("[Win]\r\n"), 7);
    }
    EXPECT_EQ(unit::readFile(path), QByteArray("[Win]\r\nWidth=400\r\n"));
    EXPECT_EQ(entries(), QStringList{u"fudena.ini"_s});
}

#ifdef _WIN32

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Another program holds the picture open without letting it be deleted or replaced (a viewer,
// say): the new picture cannot take its place, and the old one stays whole.
TEST_F(WholeFileWindows, AnOverwriteRefusedByAnotherProgramKeepsTheOldFile) {
    const QString path = m_dir.filePath(u"木.bmp"_s);
    unit::writeFile(path, "old picture");
    const HANDLE held = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool written = writeWhole(path, everyByte());
    ::CloseHandle(held);
    EXPECT_FALSE(written);
    EXPECT_EQ(unit::readFile(path), QByteArray("old picture"));
    EXPECT_EQ(entries(), QStringList{u"木.bmp"_s});
}

// The read-only attribute is the file's own mark: the writer leaves such a file alone, though
// the folder would let it be replaced.
TEST_F(WholeFileWindows, TheReadOnlyAttributeRefusesTheWrite) {
    const QString path = m_dir.filePath(u"fudena.ini"_s);
    unit::writeFile(path, "[Win]\r\n");
    ASSERT_TRUE(::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    WholeFile file(path);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(writeWhole(path, "x"));
    ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(unit::readFile(path), QByteArray("[Win]\r\n"));
    EXPECT_EQ(entries(), QStringList{u"fudena.ini"_s});
}

#endif

}  // namespace
}  // namespace fudena
