// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The about box on a real X server: the Help menu's About item opens it beside the main window,
// Enter closes it and the program goes on.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

namespace {

const QString kTitle = QStringLiteral("Fudenaのバージョン情報");

TEST(AboutDialog, AltHAOpensItBesideTheMainWindowAndEnterClosesIt) {
    e2e::XServer x;
    e2e::App app(x);
    const QRect main = app.geometry();

    app.menu(QStringLiteral("alt+h"), QStringLiteral("a"));
    QString dialog = app.findWindow(kTitle);
    ASSERT_FALSE(dialog.isEmpty());
    // Without a window manager there are no frames: the outer corners are the windows' own.
    const QRect bounds = app.geometry(dialog);
    EXPECT_EQ(bounds.topLeft(), main.topLeft() + QPoint(50, 100));
    EXPECT_EQ(bounds.size(), QSize(279, 91));

    ASSERT_TRUE(app.focus(dialog));
    app.key(QStringLiteral("Return"));
    EXPECT_TRUE(e2e::waitFor(
        "the about box to close", [&] { return app.findWindow(kTitle, 0).isEmpty(); },
        [&] { return app.describeWindows(); }));

    // The program goes on and the main window takes commands again.
    ASSERT_TRUE(app.focus(app.windowId()));
    app.menu(QStringLiteral("alt+h"), QStringLiteral("a"));
    EXPECT_FALSE(app.findWindow(kTitle).isEmpty());
}

}  // namespace
