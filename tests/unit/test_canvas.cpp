// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Pixels of segments and the page's resizing.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "platform/core/canvas.h"
#include "platform/core/pagebitmap.h"
#include "tests/common/pixels.h"

using namespace fudena;

namespace {

using testpixels::countBlack;
using testpixels::isBlack;

// Scans row by row and gives up at the first blended pixel, so one antialiased edge is enough to
// fail. A null image has height 0 and passes without a single comparison.
bool onlyBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255))
                return false;
        }
    return true;
}

// Resizing takes two calls, so when both dimensions change the page goes through an intermediate
// size.
void sizePage(PageBitmap& page, int w, int h) {
    page.setWidth(w);
    page.setHeight(h);
}

struct ThinCase {
    int width;
    QPoint from, to;
    int pixels;  // every pixel from the start up to, not including, the end
};

class ThinSegment : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinSegment, CoversStartAndLeavesOutTheEnd) {
    const ThinCase& c = GetParam();
    PageBitmap page;
    page.setWidth(20);
    page.setHeight(20);
    page.canvas().setPenWidth(c.width);
    page.canvas().moveTo(c.from.x(), c.from.y());
    page.canvas().lineTo(c.to.x(), c.to.y());
    EXPECT_TRUE(isBlack(page.image(), c.from.x(), c.from.y()));
    // The count below cannot tell which end was left out, so the start and the end are checked on
    // their own.
    EXPECT_FALSE(isBlack(page.image(), c.to.x(), c.to.y()));
    EXPECT_EQ(countBlack(page.image()), c.pixels);
    // The pen moves on to the end although that pixel stays white. A following lineTo then begins
    // by painting it, which joins segments without a gap.
    EXPECT_EQ(page.canvas().penPos(), c.to);
}

// The expected count is the larger coordinate difference: (2,3) to (9,3) gives 7, the diagonal
// (2,2) to (8,8) gives 6, and (10,2) to (3,6) gives max(7, 4) = 7. Width 0 must draw the same as
// width 1. The reversed segment shows that the missing pixel follows the drawing direction rather
// than one side.
INSTANTIATE_TEST_SUITE_P(
    Canvas, ThinSegment,
    ::testing::Values(ThinCase{1, {2, 3}, {9, 3}, 7}, ThinCase{0, {2, 3}, {9, 3}, 7},
                      ThinCase{1, {9, 3}, {2, 3}, 7}, ThinCase{1, {4, 2}, {4, 12}, 10},
                      ThinCase{0, {2, 2}, {8, 8}, 6}, ThinCase{1, {10, 2}, {3, 6}, 7}));

// Start and end are the same pixel here, and leaving out the end takes precedence over covering
// the start.
TEST(Canvas, ZeroLengthThinSegmentDrawsNothing) {
    PageBitmap page;
    sizePage(page, 10, 10);
    page.canvas().moveTo(5, 5);
    page.canvas().lineTo(5, 5);
    EXPECT_EQ(countBlack(page.image()), 0);
}

TEST(Canvas, WideSegmentIsARoundCappedBandWithoutGrey) {
    PageBitmap page;
    sizePage(page, 80, 60);
    const int w = 15;
    page.canvas().setPenWidth(w);
    page.canvas().moveTo(20, 30);
    page.canvas().lineTo(50, 30);
    const QImage& image = page.image();
    EXPECT_TRUE(onlyBlackAndWhite(image));
    // Distance of each pixel centre from the segment, measured on the pixel grid the band is
    // centred on.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Clamping x to 20..50 gives the nearest point of the segment, so pixels past an end
            // are measured from that end point. This is what describes a round cap: pixel (10,30)
            // has cx = 20 and d = 10.
            const double cx = std::clamp<double>(x, 20, 50);
            const double d = std::hypot(x - cx, y - 30);
            // With w = 15, pixels up to 6.5 away must be black and pixels from 8.5 away must be
            // white. The ring in between is left unchecked because rounding may go either way
            // there.
            if (d <= w / 2.0 - 1) {
                EXPECT_TRUE(isBlack(image, x, y)) << x << "," << y;
            }
            if (d >= w / 2.0 + 1) {
                EXPECT_FALSE(isBlack(image, x, y)) << x << "," << y;
            }
        }
    }
    // Round caps: the band reaches w/2 beyond both ends on the axis, not at the corners.
    EXPECT_TRUE(isBlack(image, 20 - w / 2 + 1, 30));
    EXPECT_TRUE(isBlack(image, 50 + w / 2 - 1, 30));
    // Integer division makes w / 2 equal 7, so this is pixel (13,23), about 9.9 from the end
    // point. A square cap would cover it, a round one of radius 7.5 does not.
    EXPECT_FALSE(isBlack(image, 20 - w / 2, 30 - w / 2));
}

TEST(Canvas, FarAwayPointsAreClippedNotMisdrawn) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    for (int width : {1, 30}) {
        PageBitmap page;
        sizePage(page, 50, 40);
        page.canvas().setPenWidth(width);
        page.canvas().moveTo(kMin, 20);
        // The two x values differ by 2^32 - 1, which overflows int, so a plain int subtraction
        // would misplace or lose the line.
        page.canvas().lineTo(kMax, 20);
        EXPECT_TRUE(isBlack(page.image(), 0, 20)) << width;
        EXPECT_TRUE(isBlack(page.image(), 49, 20)) << width;
        // Row 0 is 20 above the line, beyond the 15 that half of the wider pen reaches.
        EXPECT_FALSE(isBlack(page.image(), 25, 0)) << width;
        page.canvas().lineTo(kMin, kMin);  // entirely outside: nothing more, no crash
        page.canvas().lineTo(kMax, kMin);
        // The position stays the point that was asked for, not a clipped one, because the next
        // segment starts from it.
        EXPECT_EQ(page.canvas().penPos(), QPoint(kMax, kMin));
    }
}

TEST(Page, GrowingKeepsThePictureAtTheTopLeftAndAddsWhite) {
    PageBitmap page;
    sizePage(page, 20, 10);
    page.canvas().moveTo(0, 0);
    page.canvas().lineTo(19, 9);
    // QImage shares its pixels until one side is written to, so this copy keeps the old picture
    // while the page changes.
    const QImage before = page.image();
    page.setWidth(40);
    page.setHeight(30);
    ASSERT_EQ(page.image().size(), QSize(40, 30));
    EXPECT_EQ(page.image().copy(0, 0, 20, 10), before);
    // The old area is already known to match, so equal totals mean that the added area holds no
    // black.
    EXPECT_EQ(countBlack(page.image()), countBlack(before));
    EXPECT_EQ(page.image().format(), QImage::Format_RGB32);
}

TEST(Page, WhatAShrinkCutOffIsGoneForGood) {
    PageBitmap page;
    sizePage(page, 30, 30);
    page.canvas().moveTo(25, 0);
    page.canvas().lineTo(25, 30);  // a column beyond the smaller width
    // Column 25 lies outside a width of 20. Growing back to 30 must fill it with white instead of
    // bringing the old pixels back.
    page.setWidth(20);
    page.setWidth(30);
    EXPECT_EQ(countBlack(page.image()), 0);
}

TEST(Page, AZeroDimensionEmptiesItAndItComesBackWhite) {
    PageBitmap page;
    sizePage(page, 30, 30);
    page.canvas().setPenWidth(5);
    page.canvas().moveTo(0, 15);
    page.canvas().lineTo(30, 15);
    page.setHeight(0);
    EXPECT_TRUE(page.image().isNull());
    // A null image has width 0, so the 30 has to come from a size the page keeps apart from its
    // picture.
    EXPECT_EQ(page.width(), 30);
    page.canvas().lineTo(0, 0);  // drawing on no pixels is harmless
    page.setHeight(30);
    ASSERT_EQ(page.image().size(), QSize(30, 30));
    EXPECT_EQ(countBlack(page.image()), 0);
    // Pen and position belong to the canvas and survive.
    EXPECT_EQ(page.canvas().penWidth(), 5);
    // This is the end of the lineTo made while there were no pixels, so that call still moved the
    // pen.
    EXPECT_EQ(page.canvas().penPos(), QPoint(0, 0));
}

TEST(Page, SettingTheSameSizeKeepsTheSamePicture) {
    PageBitmap page;
    sizePage(page, 30, 30);
    // The cache key changes when a QImage is replaced or modified. Comparing pixels would prove
    // nothing here, since a fresh white page looks the same.
    const qint64 key = page.image().cacheKey();
    page.setWidth(30);
    page.setHeight(30);
    EXPECT_EQ(page.image().cacheKey(), key);
}

}  // namespace
