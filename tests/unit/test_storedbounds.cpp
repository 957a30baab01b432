// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The window's bounds from hand-edited settings: every 32-bit value of Left, Top, Width and
// Height goes through the arithmetic with a defined result (the sanitizer build runs this table),
// values the window system can take pass unchanged, and a quit while the position is unknown
// leaves the stored one in the file.
#include <gtest/gtest.h>

#include <climits>

#include "settings/settings.h"
#include "settings/tinifile.h"
#include "tests/unit/unit_support.h"

namespace {

struct Stored {
    int left, top, width, height;
};

constexpr int kValues[] = {INT_MIN, INT_MIN + 1, -100000, -32769, -32768, -50,         -1,     0,
                           1,       100,         32767,   32768,  100000, INT_MAX - 1, INT_MAX};

class StoredBoundsExtremes : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredBoundsExtremes, GiveARectangleWhoseEdgesAllFit) {
    const Stored s = GetParam();
    const QRect r = fudena::storedWindowBounds(s.left, s.top, s.width, s.height);
    // Every edge and the size come back as they went in: the rectangle holds them all.
    EXPECT_EQ(r.right() - r.left() + 1, r.width());
    EXPECT_EQ(r.bottom() - r.top() + 1, r.height());
    EXPECT_EQ(QRect(r.topLeft(), r.size()), r);
    EXPECT_GE(r.width(), 0);
    EXPECT_LE(r.width(), 32767);
    EXPECT_GE(r.height(), 0);
    EXPECT_LE(r.height(), 32767);
    EXPECT_GE(r.left(), -32768);
    EXPECT_LE(r.left(), 32767);
    EXPECT_GE(r.top(), -32768);
    EXPECT_LE(r.top(), 32767);
    // What the window system can address passes unchanged, the screen not looked at.
    if (s.left >= -32768 && s.left <= 32767) {
        EXPECT_EQ(r.left(), s.left);
    }
    if (s.top >= -32768 && s.top <= 32767) {
        EXPECT_EQ(r.top(), s.top);
    }
    if (s.width >= 0 && s.width <= 32767) {
        EXPECT_EQ(r.width(), s.width);
    }
    if (s.height >= 0 && s.height <= 32767) {
        EXPECT_EQ(r.height(), s.height);
    }
}

std::vector<Stored> everyPairOfExtremes() {
    std::vector<Stored> cases;
    // Each value as corner against each as size covers the sums that overflowed; the other two
    // fields take the same values crossed, so every field meets every value.
    for (int a : kValues)
        for (int b : kValues)
            cases.push_back({a, b, b, a});
    for (int a : kValues)
        for (int b : kValues)
            cases.push_back({a, a, b, b});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, StoredBoundsExtremes, ::testing::ValuesIn(everyPairOfExtremes()));

using StoredBounds = unit::TempFolderTest;

TEST_F(StoredBounds, ExtremeFileValuesLoadWithoutOverflow) {
    const QString path = m_dir.filePath(QStringLiteral("fudena.ini"));
    unit::writeFile(path,
                    "[Win]\r\nWidth=2147483647\r\nHeight=-2147483648\r\nTop=-2147483648\r\n"
                    "Left=2147483647\r\n");
    const fudena::MainSettings s = fudena::loadMainSettings(fudena::TIniFile(path));
    EXPECT_EQ(s.bounds, QRect(32767, -32768, 32767, 0));
}

TEST_F(StoredBounds, AnUnknownPositionLeavesTopAndLeftAsStored) {
    const QString path = m_dir.filePath(QStringLiteral("fudena.ini"));
    unit::writeFile(path, "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=-700\r\nLeft=5000\r\n");
    fudena::TIniFile ini(path);
    fudena::saveMainSettings(ini, false, QRect(-3, -30, 640, 480), true, false);
    EXPECT_EQ(unit::readFile(path),
              "[Win]\r\nWidth=640\r\nHeight=480\r\nTop=-700\r\nLeft=5000\r\nWinState=0\r\n"
              "[Option]\r\nFBold=1\r\n");
}

TEST_F(StoredBounds, WithoutAFileAnUnknownPositionIsNotWritten) {
    const QString path = m_dir.filePath(QStringLiteral("fudena.ini"));
    fudena::TIniFile ini(path);
    fudena::saveMainSettings(ini, false, QRect(-3, -30, 400, 500), false, false);
    EXPECT_EQ(unit::readFile(path),
              "[Win]\r\nWidth=400\r\nHeight=500\r\nWinState=0\r\n[Option]\r\nFBold=0\r\n");
}

}  // namespace
