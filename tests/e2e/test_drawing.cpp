// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The real program on a real X server: it starts, a drag draws a brush stroke, New clears it and
// Quit through the File menu ends it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <numeric>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace {

// Black pixels in each column of `rows`, from x = 0 to the image's width.
std::vector<int> thickness(const QImage& image, int top, int bottom) {
    std::vector<int> t(image.width(), 0);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            t[x] += e2e::isBlack(image.pixel(x, y));
    return t;
}

using Drawing = e2e::ServerTest;

TEST_F(Drawing, ADragSwellsAndTapersThenNewClearsAndQuitEnds) {
    e2e::App app(server());
    // A horizontal drag: 24 steps of 10 pixels held, then 10 after the release.
    app.drag(QPoint(20, 250), QPoint(10, 0), 24, 10);
    const QImage shot = app.screenshot();
    ASSERT_FALSE(shot.isNull());
    const std::vector<int> t = thickness(shot, 150, 350);
    auto at = [&](int x) { return t[x]; };
    // The first movement only sets the brush down; from there each 10-pixel step is one width.
    EXPECT_EQ(at(25), 0);
    EXPECT_LE(at(35), 3);
    EXPECT_GE(at(200), 14);
    EXPECT_LE(at(200), 17);
    const int widest = *std::max_element(t.begin(), t.end());
    EXPECT_GE(widest, 14);
    EXPECT_LE(widest, 17);
    // Grows step by step before the release, tapers after it.
    EXPECT_LT(at(65), at(125));
    EXPECT_GT(at(265), at(305));
    EXPECT_GT(at(305), 0);
    EXPECT_EQ(at(395), 0);

    app.key(QStringLiteral("ctrl+n"));
    int left = 0;
    ASSERT_TRUE(e2e::waitFor(
        "New to clear the stroke",
        [&] {
            const std::vector<int> after = thickness(app.screenshot(), 150, 350);
            left = std::accumulate(after.begin(), after.end(), 0);
            return left == 0;
        },
        [&] { return QStringLiteral("%1 black pixels left").arg(left); }));

    app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
    EXPECT_TRUE(app.waitForExit());
    EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.process().exitCode(), 0);
}

}  // namespace
