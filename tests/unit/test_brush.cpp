// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The brush's width rules, step by step, and the two targets staying identical.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "brush/brush.h"
#include "platform/core/canvas.h"
#include "platform/core/pagebitmap.h"

using namespace fudena;

namespace {

constexpr int kNoSegment = -1;

// A target that remembers the pen width of every segment it draws.
class LoggingCanvas : public Canvas {
public:
    LoggingCanvas() : m_image(400, 400, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    std::vector<int> widths;

protected:
    QImage* surface() override { return &m_image; }
    void changed(const QRect&) override { widths.push_back(penWidth()); }

private:
    QImage m_image;
};

// Drives the brush the way the main window does, from a small script:
// "P" left press, "Q" right press, "R" left release, "B" bold toggle, "M<n>" n moves.
class Driver {
public:
    std::vector<int> run(const std::string& script) {
        std::istringstream in(script);
        std::string word;
        std::vector<int> perStep;
        while (in >> word) {
            switch (word[0]) {
                case 'P':
                case 'Q':
                    brush.press(word[0] == 'P', x, 100);
                    break;
                case 'R':
                    brush.release(true);
                    break;
                case 'B':
                    brush.setBold(!brush.bold());
                    break;
                case 'M':
                    for (int i = std::stoi(word.substr(1)); i > 0; --i) {
                        const std::size_t before = area.widths.size();
                        x += 5;
                        brush.StrokeTo(x, 100);
                        perStep.push_back(area.widths.size() > before ? area.widths.back()
                                                                      : kNoSegment);
                        EXPECT_EQ(area.penWidth(), page.penWidth());
                        EXPECT_EQ(brush.width(), area.penWidth());
                    }
                    break;
            }
        }
        return perStep;
    }

    Driver() { brush.setTargets(&area, &page); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    LoggingCanvas area;
    LoggingCanvas page;
    Brush brush;
    int x = 10;
};

std::vector<int> growth(int from, int to, int by) {
    std::vector<int> v;
    for (int w = from; w <= to; w += by)
        v.push_back(w);
    return v;
}

std::vector<int> cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct StrokeCase {
    const char* name;
    const char* script;
    std::vector<int> widths;  // one per move: the segment's pen width, or kNoSegment
};

class StrokeWidths : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeWidths, FollowTheBrushRules) {
    Driver driver;
    EXPECT_EQ(driver.run(GetParam().script), GetParam().widths);
}

const int N = kNoSegment;

INSTANTIATE_TEST_SUITE_P(
    Brush, StrokeWidths,
    ::testing::Values(
        StrokeCase{"Normal", "P M18", cat({{N}, growth(1, 15, 1), {15, 15}})},
        StrokeCase{"Bold", "B P M13", cat({{N}, growth(3, 30, 3), {30, 30}})},
        StrokeCase{"ReleaseAt15", "P M16 R M7",
                   cat({{N}, growth(1, 15, 1), {15, 12, 9, 6, 4, 2, N}})},
        StrokeCase{"ReleaseAt30", "B P M11 R M10",
                   cat({{N}, growth(3, 30, 3), {30, 25, 20, 16, 12, 9, 6, 4, 2, N}})},
        // Bold switched on while held at 13 and at 14, then released at the new width.
        StrokeCase{"BoldAt13ReleaseAt31", "P M13 B M7 R M9",
                   cat({{N},
                        growth(1, 12, 1),
                        {13, 16, 19, 22, 25, 28, 31},
                        {31, 25, 20, 16, 12, 9, 6, 4, 2}})},
        StrokeCase{"BoldAt14ReleaseAt32", "P M14 B M7 R M11",
                   cat({{N},
                        growth(1, 13, 1),
                        {14, 17, 20, 23, 26, 29, 32},
                        {32, 26, 21, 17, 13, 10, 7, 5, 3, 1, N}})},
        StrokeCase{"ReleaseAt14", "P M14 R M7",
                   cat({{N}, growth(1, 13, 1), {14, 11, 8, 6, 4, 2, N}})},
        StrokeCase{"ReleaseAt13", "P M13 R M7",
                   cat({{N}, growth(1, 12, 1), {13, 10, 7, 5, 3, 1, N}})},
        StrokeCase{"ReleaseAt5", "P M5 R M4", {N, 1, 2, 3, 4, 5, 3, 1, N}},
        // Bold switched off while held at the bold cap keeps the width until the release.
        StrokeCase{"BoldOffAtCap", "B P M11 B M2 R M2",
                   cat({{N}, growth(3, 30, 3), {30, 30, 30, 25}})},
        // A press while tapering: one pixel from the press point, then growth from the taper.
        StrokeCase{"PressWhileTapering", "P M16 R M2 P M3",
                   cat({{N}, growth(1, 15, 1), {15, 12, 0, 10, 11}})},
        // A press at the cap: one pixel, then the brush restarts from nothing.
        StrokeCase{"PressAtCap", "P M16 R P M3", cat({{N}, growth(1, 15, 1), {0, N, 1}})},
        StrokeCase{"BoldPressAtCap", "B P M11 R P M3", cat({{N}, growth(3, 30, 3), {0, N, 3}})},
        StrokeCase{"PressAndReleaseWithoutMoving", "P R M2", {N, N}},
        StrokeCase{"OneMoveThenRelease", "P M1 R M2", {N, 1, N}},
        // A right press while tapering drops the pens but keeps the tracked width.
        StrokeCase{"RightPressWhileTapering", "P M16 R M1 Q M2",
                   cat({{N}, growth(1, 15, 1), {15, 0, 9}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrushTaper, NeverNegativeAndAlwaysShrinks) {
    for (int w = 2; w <= 1000; ++w) {
        const int next = brush::taperedWidth(w);
        EXPECT_GE(next, 0) << w;
        EXPECT_LT(next, w) << w;
    }
}

TEST(BrushTargets, PageAndAreaHoldTheSamePixelsAfterAnySteps) {
    PageBitmap area, page;
    area.setWidth(160), area.setHeight(120);
    page.setWidth(160), page.setHeight(120);
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> coord(-40, 200), action(0, 9);
    Brush brush;
    brush.setTargets(&area.canvas(), &page.canvas());
    for (int i = 0; i < 3000; ++i) {
        const int a = action(random);
        if (a == 0) {
            brush.press(true, coord(random), coord(random));
        } else if (a == 1) {
            brush.release(true);
        } else if (a == 2) {
            brush.setBold(!brush.bold());
        } else {
            brush.StrokeTo(coord(random), coord(random));
        }
    }
    EXPECT_EQ(area.image(), page.image());
}

}  // namespace
