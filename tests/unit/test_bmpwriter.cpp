// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <optional>

#include "export/saveformat.h"
#include "platform/core/platformerror.h"
#include "tests/unit/unit_support.h"

namespace fudena {
namespace {

// Saves small generated pages through saveImage into a temporary folder, then checks the bytes
// written, the file left behind or the error raised. The header and round-trip tests read the
// whole file back and compare it with values worked out from the page size or the page's own
// pixels, using le to pick little-endian fields out of the header. The empty-page and failure
// tests look at the state of the disk instead. The failure test switches on its obstacle twice,
// first to set it up and later to check that nothing was damaged.
uint32_t le(const QByteArray& bytes, int offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Going from the last byte down leaves the first byte lowest: 72 00 00 00 in hex gives
        // 114. The cast stops a byte of 0x80 or more from being sign-extended where char is
        // signed.
        value = value << 8 | uint8_t(bytes[offset + i]);
    }
    return value;
}

// Every pixel a different colour, so a row or channel mix-up shows.
QImage colourPage(int width, int height) {
    QImage page(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The largest page used here, 7 x 5, reaches 180, 160 and 105, so no channel passes
            // 255; at x = 9 red would be 270 and wrap.
            page.setPixel(x, y, qRgb(x * 30, y * 40, (x + y) * 10 + 5));
        }
    }
    return page;
}

QImage strokePage() {
    QImage page(64, 48, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background has to be filled before drawing.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(QPen(Qt::black, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(5, 40, 58, 7);
    return page;
}

using BmpSave = unit::TempFolderTest;

// Rows of 32-bit pixels need no padding, so sizeImage is width * height * 4 and fileSize adds the
// 54 header bytes: 5 x 3 gives 60 and 114.
struct HeaderCase {
    int width;
    int height;
    uint32_t sizeImage;
    uint32_t fileSize;
};

class BmpHeader : public BmpSave, public testing::WithParamInterface<HeaderCase> {};

TEST_P(BmpHeader, HoldsTheFieldsOfA32BitBottomUpBitmap) {
    const HeaderCase& c = GetParam();
    saveImage(colourPage(c.width, c.height), kSaveBmp, 100, path("h.bmp"));
    const QByteArray bmp = unit::readFile(path("h.bmp")).value_or(QByteArray());

    // Stops the test on a wrong size, because le does not check its offsets. A file that could not
    // be read arrives here as an empty array.
    ASSERT_EQ(uint32_t(bmp.size()), c.fileSize);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(le(bmp, 2, 4), c.fileSize);  // bfSize
    EXPECT_EQ(le(bmp, 6, 2), 0u);          // bfReserved1
    EXPECT_EQ(le(bmp, 8, 2), 0u);          // bfReserved2
    // The pixels follow straight after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(le(bmp, 10, 4), 54u);        // bfOffBits
    EXPECT_EQ(le(bmp, 14, 4), 40u);        // biSize
    EXPECT_EQ(le(bmp, 18, 4), uint32_t(c.width));
    // A positive height means that the bottom row is stored first; a top-down bitmap would have a
    // negative one.
    EXPECT_EQ(le(bmp, 22, 4), uint32_t(c.height));
    EXPECT_EQ(le(bmp, 26, 2), 1u);   // biPlanes
    EXPECT_EQ(le(bmp, 28, 2), 32u);  // biBitCount
    EXPECT_EQ(le(bmp, 30, 4), 0u);   // BI_RGB
    EXPECT_EQ(le(bmp, 34, 4), c.sizeImage);
    EXPECT_EQ(le(bmp, 38, 4), 0u);  // biXPelsPerMeter
    EXPECT_EQ(le(bmp, 42, 4), 0u);  // biYPelsPerMeter
    EXPECT_EQ(le(bmp, 46, 4), 0u);  // biClrUsed
    EXPECT_EQ(le(bmp, 50, 4), 0u);  // biClrImportant
}

INSTANTIATE_TEST_SUITE_P(SmallPages, BmpHeader,
                         testing::Values(HeaderCase{5, 3, 60, 114}, HeaderCase{1, 1, 4, 58}));

class BmpRoundTrip : public BmpSave, public testing::WithParamInterface<QImage::Format> {};

// The rows go out bottom row first as blue, green, red, and the page stays as it was, whatever
// pixel format it comes in.
TEST_P(BmpRoundTrip, StoresThePagesPixelsBottomRowFirst) {
    const QImage expected = colourPage(7, 5);
    const QImage page = expected.convertToFormat(GetParam());
    // copy() gives separate pixel data. A plain assignment would share the buffer, and a write
    // straight into it would then change both images unnoticed.
    const QImage before = page.copy();
    // Longer than the bitmap: it must be replaced, not written over.
    unit::writeFile(path("r.bmp"), QByteArray(1000, 'x'));

    saveImage(page, kSaveBmp, 100, path("r.bmp"));

    EXPECT_EQ(page, before);
    const QByteArray bmp = unit::readFile(path("r.bmp")).value_or(QByteArray());
    // Must hold before the loops index the bytes: 54 + 140 = 194, so any leftover of the 1000 old
    // bytes fails here.
    ASSERT_EQ(bmp.size(), 54 + 7 * 5 * 4);
    for (int row = 0; row < 5; ++row) {
        for (int x = 0; x < 7; ++x) {
            const int at = 54 + row * 7 * 4 + x * 4;
            // File row 0 is page row 4. For row 1 and x = 2, at is 90 and the pixel is (2, 3),
            // stored as blue 55, green 120, red 60.
            const QRgb pixel = expected.pixel(x, 4 - row);
            EXPECT_EQ(uint8_t(bmp[at]), qBlue(pixel)) << x << "," << row;
            EXPECT_EQ(uint8_t(bmp[at + 1]), qGreen(pixel)) << x << "," << row;
            EXPECT_EQ(uint8_t(bmp[at + 2]), qRed(pixel)) << x << "," << row;
            // Readers that take the unused byte as alpha still see an opaque picture.
            EXPECT_EQ(uint8_t(bmp[at + 3]), 0xFF) << x << "," << row;
        }
    }
    // An independent reader agrees.
    EXPECT_EQ(QImage(path("r.bmp"), "BMP").convertToFormat(QImage::Format_RGB32), expected);
}

INSTANTIATE_TEST_SUITE_P(PageFormats, BmpRoundTrip,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32,
                                         QImage::Format_RGB888));

// A page without pixels gives an empty file in both formats, also over an existing file.
class EmptyPage : public BmpSave, public testing::WithParamInterface<int> {};

TEST_P(EmptyPage, LeavesAnEmptyFile) {
    unit::writeFile(path("old"), "old contents");
    // Covers a default-made image and one that has a height but no width.
    for (const QImage& page : {QImage(), QImage(0, 5, QImage::Format_RGB32)}) {
        saveImage(page, GetParam(), 100, path("old"));
        saveImage(page, GetParam(), 100, path("new"));
        EXPECT_EQ(QFileInfo(path("old")).size(), 0);
        // QFileInfo::size() is also 0 for a missing file, so existence is checked first.
        ASSERT_TRUE(QFileInfo::exists(path("new")));
        EXPECT_EQ(QFileInfo(path("new")).size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EmptyPage, testing::Values(kSaveBmp, kSaveJpeg),
                         [](const auto& info) { return info.param == kSaveBmp ? "Bmp" : "Jpeg"; });

enum class Obstacle { MissingFolder, FolderOfThatName, ReadOnlyFile, NulInName, FullDevice };

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct FailureCase {
    int saveFType;
    Obstacle obstacle;
    const char* name;
};

class SaveFailure : public BmpSave, public testing::WithParamInterface<FailureCase> {};

// Each failure raises its own message, leaves the page as it was and damages nothing that was
// already on disk.
TEST_P(SaveFailure, RaisesTheErrorAndChangesNothing) {
    const FailureCase& c = GetParam();
    const QString createError = QString::fromUtf8("ファイル %1 を作成できません");
    QString fileName;
    QString expected;
    // Filled only for ReadOnlyFile. It is declared outside the switch so that it lives through the
    // save and the checks after it.
    std::optional<unit::Immutable> sealed;
    switch (c.obstacle) {
        case Obstacle::MissingFolder:
            fileName = path("missing/pic");
            expected = createError.arg(fileName);
            break;
        case Obstacle::FolderOfThatName:
            fileName = path("pic");
            ASSERT_TRUE(QDir(m_dir.path()).mkdir("pic"));
            expected = createError.arg(fileName);
            break;
        case Obstacle::ReadOnlyFile:
            fileName = path("pic");
            unit::writeFile(fileName, "old");
            // emplace returns the new Immutable itself, so this asks that object for its result,
            // not whether the optional is filled.
            if (!sealed.emplace(fileName)) {
                GTEST_SKIP() << "this file system cannot make a file read-only for root";
            }
            expected = createError.arg(fileName);
            break;
        case Obstacle::NulInName:
            // QString keeps its length separately, so the NUL and the ".bmp" after it stay in both
            // the name and the expected message.
            fileName = path("pic") + QChar(u'\0') + ".bmp";
            expected = createError.arg(fileName);
            break;
        case Obstacle::FullDevice:
            // This device can be opened but refuses each write as if full, so the expected message
            // is the write error, not the create error.
            if (!QFileInfo::exists("/dev/full")) {
                GTEST_SKIP() << "no /dev/full";
            }
            fileName = "/dev/full";
            expected = QString::fromUtf8("ストリームへの書き込みエラー");
            break;
    }
    const QImage page = strokePage();
    const QImage before = page.copy();

    try {
        saveImage(page, c.saveFType, 100, fileName);
        // Reached only when saveImage returns without throwing.
        ADD_FAILURE() << "the save reported success";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), expected);
    }

    EXPECT_EQ(page, before);
    switch (c.obstacle) {
        case Obstacle::MissingFolder:
            EXPECT_FALSE(QFileInfo::exists(path("missing")));
            break;
        case Obstacle::FolderOfThatName:
            EXPECT_TRUE(QFileInfo(fileName).isDir());
            // A save that failed on the folder's name must not leave a file inside it either.
            EXPECT_TRUE(QDir(fileName).isEmpty());
            break;
        case Obstacle::ReadOnlyFile:
            EXPECT_EQ(unit::readFile(fileName), QByteArray("old"));
            break;
        case Obstacle::NulInName:
            // The name must not be cut at the NUL and write "pic" instead.
            EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
            break;
        // The device keeps no contents, so there is nothing on disk to compare.
        case Obstacle::FullDevice:
            break;
    }
}

// Both formats meet all five obstacles, and the expected message depends on the obstacle alone.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, SaveFailure,
    testing::Values(FailureCase{kSaveBmp, Obstacle::MissingFolder, "BmpMissingFolder"},
                    FailureCase{kSaveBmp, Obstacle::FolderOfThatName, "BmpFolderOfThatName"},
                    FailureCase{kSaveBmp, Obstacle::ReadOnlyFile, "BmpReadOnlyFile"},
                    FailureCase{kSaveBmp, Obstacle::NulInName, "BmpNulInName"},
                    FailureCase{kSaveBmp, Obstacle::FullDevice, "BmpFullDevice"},
                    FailureCase{kSaveJpeg, Obstacle::MissingFolder, "JpegMissingFolder"},
                    FailureCase{kSaveJpeg, Obstacle::FolderOfThatName, "JpegFolderOfThatName"},
                    FailureCase{kSaveJpeg, Obstacle::ReadOnlyFile, "JpegReadOnlyFile"},
                    FailureCase{kSaveJpeg, Obstacle::NulInName, "JpegNulInName"},
                    FailureCase{kSaveJpeg, Obstacle::FullDevice, "JpegFullDevice"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fudena
