// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <ostream>

#include <sys/stat.h>

#include "export/savecommand.h"
#include "export/saveformat.h"
#include "platform/core/platformerror.h"

namespace fudena {
namespace {

struct NameCase {
    int saveFType;
    const char* typed;
    const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.saveFType << " \"" << c.typed << "\"";
}

class SaveExtension : public testing::TestWithParam<NameCase> {};

TEST_P(SaveExtension, AppendsOnlyWhenTheExtensionDoesNotFit) {
    const NameCase& c = GetParam();
    EXPECT_EQ(withSaveExtension(QString::fromUtf8(c.typed), c.saveFType),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveExtension,
    testing::Values(
        NameCase{kSaveBmp, "pic", "pic.bmp"}, NameCase{kSaveBmp, "pic.BMP", "pic.BMP"},
        NameCase{kSaveBmp, "pic.Bmp", "pic.Bmp"}, NameCase{kSaveBmp, "pic.bmp", "pic.bmp"},
        // The extension never chooses the format, and appending never replaces.
        NameCase{kSaveBmp, "pic.jpg", "pic.jpg.bmp"}, NameCase{kSaveBmp, "pic.png", "pic.png.bmp"},
        NameCase{kSaveBmp, "pic.bmp.txt", "pic.bmp.txt.bmp"},
        // A lone dot is an extension of its own that fits nothing.
        NameCase{kSaveBmp, "pic.", "pic..bmp"},
        // A dot in a folder name is no extension of the file.
        NameCase{kSaveBmp, "/home/u/my.dir/pic", "/home/u/my.dir/pic.bmp"},
        NameCase{kSaveBmp, "/home/u/my.bmp/pic", "/home/u/my.bmp/pic.bmp"},
        NameCase{kSaveBmp, "/home/u/書道/筆.BMP", "/home/u/書道/筆.BMP"},
        // Full-width letters are other characters, not another case of "bmp".
        NameCase{kSaveBmp, "筆.ｂｍｐ", "筆.ｂｍｐ.bmp"}, NameCase{kSaveJpeg, "pic", "pic.jpg"},
        NameCase{kSaveJpeg, "pic.jpeg", "pic.jpeg"}, NameCase{kSaveJpeg, "pic.JPG", "pic.JPG"},
        NameCase{kSaveJpeg, "pic.JpEg", "pic.JpEg"}, NameCase{kSaveJpeg, "pic.jpe", "pic.jpe.jpg"},
        NameCase{kSaveJpeg, "pic.jfif", "pic.jfif.jpg"},
        NameCase{kSaveJpeg, "pic.bmp", "pic.bmp.jpg"},
        NameCase{kSaveJpeg, "/tmp/a.jpg/pic", "/tmp/a.jpg/pic.jpg"}, NameCase{2, "pic", "pic"},
        NameCase{2, "pic.txt", "pic.txt"}, NameCase{-1, "pic", "pic"}));

TEST(SaveFilter, GivesTheFormatsEntryThenAllFiles) {
    EXPECT_EQ(saveFilter(kSaveBmp),
              QString::fromUtf8("ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(
        saveFilter(kSaveJpeg),
        QString::fromUtf8("JPEGファイル(*.jpg;*.jpeg)|*.JPG;*.JPEG|すべてのファイル(*.*)|*.*"));
}

// A format number the program does not know (a settings file edited by hand) keeps the dialog's
// filter, appends nothing and writes nothing.
class UnknownSaveFormat : public testing::TestWithParam<int> {};

TEST_P(UnknownSaveFormat, TouchesNoFile) {
    EXPECT_TRUE(saveFilter(GetParam()).isNull());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString absent = dir.filePath("absent.bmp");
    const QString present = dir.filePath("present.bmp");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();

    QImage page(8, 6, QImage::Format_RGB32);
    page.fill(Qt::white);
    saveImage(page, GetParam(), 100, absent);
    saveImage(page, GetParam(), 100, present);

    EXPECT_FALSE(QFile::exists(absent));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
}

INSTANTIATE_TEST_SUITE_P(Formats, UnknownSaveFormat, testing::Values(2, -1, 256));

// What the save command says before it asks for a name: nothing, or why there is nothing to save.
struct CheckCase {
    const char* name;
    int saveFType;
    QSize page;
    const char* refusal;  // nullptr: the save may go on
};

class SaveCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(SaveCheck, SaysWhyNothingCanBeSaved) {
    const CheckCase& c = GetParam();
    try {
        checkSavable(c.saveFType, c.page);
        EXPECT_EQ(c.refusal, nullptr) << "no refusal";
    } catch (const PlatformError& error) {
        ASSERT_NE(c.refusal, nullptr) << error.what();
        EXPECT_EQ(error.message(), QString::fromUtf8(c.refusal));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCheck,
    testing::Values(
        CheckCase{"Bmp", kSaveBmp, QSize(3, 2), nullptr},
        CheckCase{"Jpeg", kSaveJpeg, QSize(1, 1), nullptr},
        CheckCase{"HeightZero", kSaveBmp, QSize(3, 0), "ページの幅か高さが 0 なので保存できません"},
        CheckCase{"NoPage", kSaveJpeg, QSize(), "ページの幅か高さが 0 なので保存できません"},
        // The format is said first: no page size can make it savable.
        CheckCase{"HandEditedFormat", 5, QSize(0, 0), "保存形式 5 では保存できません"},
        CheckCase{"NegativeFormat", -1, QSize(3, 2), "保存形式 -1 では保存できません"}),
    [](const auto& info) { return info.param.name; });

// The overwrite question is asked exactly when the save would replace a file.
TEST(OverwriteQuestion, IsAskedOnlyForAFileTheSaveWouldReplace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath("present.bmp");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    EXPECT_EQ(overwriteQuestion(present),
              present + QString::fromUtf8("は既に存在します。\r\n上書きしますか?"));
    for (const char* none : {"absent.bmp", "folder.bmp"})
        EXPECT_TRUE(overwriteQuestion(dir.filePath(none)).isNull()) << none;

#ifndef _WIN32  // symbolic links and FIFOs: Windows makes neither from here
    ASSERT_TRUE(QFile::link(present, dir.filePath("link.bmp")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.bmp"), dir.filePath("dangling.bmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.bmp")).constData(), 0600), 0);
    EXPECT_EQ(
        overwriteQuestion(dir.filePath("link.bmp")),
        dir.filePath("link.bmp") + QString::fromUtf8("は既に存在します。\r\n上書きしますか?"));
    for (const char* none : {"dangling.bmp", "pipe.bmp"})
        EXPECT_TRUE(overwriteQuestion(dir.filePath(none)).isNull()) << none;
#endif
}

}  // namespace
}  // namespace fudena
