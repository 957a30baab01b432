// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Where a window starts from stored bounds: exactly there while a piece of its title bar that a
// mouse can take lies on a screen, else on the nearest screen, moved the least.
#include <gtest/gtest.h>

#include <QList>
#include <QRect>
#include <cctype>
#include <ostream>
#include <string>

#include "platform/core/windowplacement.h"

inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

const QRect kLaptop(0, 0, 1600, 1200);
// A monitor to the laptop's right, lower and smaller, as a desk has it.
const QRect kMonitor(1600, 300, 1280, 800);

struct Case {
    const char* name;
    QRect stored;
    int titleBar;
    QList<QRect> screens;
    QRect expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ReachableBounds : public ::testing::TestWithParam<Case> {};

TEST_P(ReachableBounds, KeepOrBringBackTheWindow) {
    const Case& c = GetParam();
    EXPECT_EQ(fudena::reachableBounds(c.stored, c.titleBar, c.screens), c.expected);
}

// clang-format off
const Case kCases[] = {
    // Kept exactly: a grip of the title bar (32 x 8, or all of a smaller one) is on a screen.
    {"inside", {100, 20, 400, 500}, 23, {kLaptop}, {100, 20, 400, 500}},
    {"hanging off every edge", {-50, -10, 1700, 1300}, 23, {kLaptop}, {-50, -10, 1700, 1300}},
    {"grip at the right edge", {1568, 100, 400, 500}, 23, {kLaptop}, {1568, 100, 400, 500}},
    {"grip at the left edge", {-368, 100, 400, 500}, 23, {kLaptop}, {-368, 100, 400, 500}},
    {"bar's lower part at the top", {100, -15, 400, 500}, 23, {kLaptop}, {100, -15, 400, 500}},
    {"bar's top rows at the bottom", {100, 1192, 400, 500}, 23, {kLaptop}, {100, 1192, 400, 500}},
    {"narrow window, all of its bar", {1580, 100, 20, 500}, 23, {kLaptop}, {1580, 100, 20, 500}},
    {"on the second screen", {2000, 400, 400, 500}, 23, {kLaptop, kMonitor}, {2000, 400, 400, 500}},
    {"across both screens", {1500, 400, 400, 500}, 23, {kLaptop, kMonitor}, {1500, 400, 400, 500}},
    {"no screen to tell", {32767, 32767, 400, 500}, 23, {}, {32767, 32767, 400, 500}},

    // Brought back: the least move that puts the whole window on the nearest screen.
    {"the monitor that is gone", {32767, 20, 400, 500}, 23, {kLaptop}, {1200, 20, 400, 500}},
    {"a grip too narrow", {1569, 100, 400, 500}, 23, {kLaptop}, {1200, 100, 400, 500}},
    {"a grip too low", {100, 1193, 400, 500}, 23, {kLaptop}, {100, 700, 400, 500}},
    {"above the screen", {100, -16, 400, 500}, 23, {kLaptop}, {100, 0, 400, 500}},
    {"no frame yet: the menu bar counts", {100, -13, 400, 500}, 0, {kLaptop}, {100, 0, 400, 500}},
    {"far up and left", {-32768, -32768, 400, 500}, 23, {kLaptop}, {0, 0, 400, 500}},
    {"far down and right", {32767, 32767, 400, 500}, 23, {kLaptop}, {1200, 700, 400, 500}},
    {"larger than the screen", {5000, 5000, 1700, 1300}, 23, {kLaptop}, {0, 0, 1700, 1300}},
    {"no size at all", {32767, -32768, 0, 0}, 0, {kLaptop}, {1599, 0, 0, 0}},
    {"right of the monitor", {4000, 500, 400, 500}, 23, {kLaptop, kMonitor}, {2480, 500, 400, 500}},
    {"below the monitor: nearer than the laptop", {2000, 1500, 400, 500}, 23, {kLaptop, kMonitor},
     {2000, 600, 400, 500}},
    {"under the monitor, nearer the laptop", {1640, 1150, 400, 500}, 23, {kLaptop, kMonitor},
     {1200, 700, 400, 500}},
    {"equally near: the primary screen", {-700, 500, 400, 500}, 23,
     {kLaptop, QRect(-2600, 0, 1600, 1200)}, {0, 500, 400, 500}},
    {"an empty screen is none", {32767, 20, 400, 500}, 23, {QRect(), kLaptop}, {1200, 20, 400, 500}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ReachableBounds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
