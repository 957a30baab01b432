// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The settings dialog in the real program, by keyboard only: Alt+O, P opens it over the main
// window; OK writes the format and rate, on a bare X server and under two window managers; Set
// resizes the main window at once.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace {

// Alt+O, P; returns the dialog's window, focused.
QString openDialog(e2e::App& app) {
    app.menu(QStringLiteral("alt+o"), QStringLiteral("p"));
    const QString dialog = app.findWindow(QStringLiteral("設定"));
    return !dialog.isEmpty() && app.focus(dialog) ? dialog : QString();
}

::testing::AssertionResult dialogClosed(e2e::App& app) {
    return e2e::waitFor(
        "the settings dialog to close",
        [&] { return app.findWindow(QStringLiteral("設定"), 0).isEmpty(); },
        [&] { return app.describeWindows(); });
}

// The window manager a test runs under, by its program's name; "bare_X_server" for none.
class RateByKeyboard : public ::testing::TestWithParam<const char*> {};

// Whoever hands out the focus and frames the dialog, Tab goes where the form says: from the
// format choice to the track bar.
TEST_P(RateByKeyboard, JpegTabTwentyNineRightsEnterWritesQuality71) {
    e2e::XServer x;
    std::optional<e2e::WindowManager> manager;
    if (const std::string program = GetParam(); program != "bare_X_server")
        manager.emplace(x, QString::fromStdString(program));
    e2e::App app(x);
    // The dialog takes its place from the main window's, so that must have settled first.
    QRect frame;
    ASSERT_TRUE(e2e::waitFor(
        "the main window's outer bounds at the default ones",
        [&] { return (frame = e2e::frameBounds(x, app.windowId())) == e2e::kDefaultBounds; },
        [&] { return e2e::text(frame); }));
    const QString dialog = openDialog(app);
    ASSERT_FALSE(dialog.isEmpty()) << "windows: " << app.describeWindows().toStdString();
    // 50 right of and 100 below the main window's outer corner, with a frame or without.
    EXPECT_TRUE(e2e::waitFor(
        "the dialog's outer corner at 150,120",
        [&] { return (frame = e2e::frameBounds(x, dialog)).topLeft() == QPoint(150, 120); },
        [&] { return QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y()); }));

    // BMP to JPEG, which enables the track bar; Tab to it; the rate from 1 to 30; no button has
    // the focus, so Enter is OK.
    app.keys({"Right", "Tab"});
    app.keys(QStringList(29, QStringLiteral("Right")));
    app.keys({"Return"});
    ASSERT_TRUE(dialogClosed(app));
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("[Option]\r\nSaveFType=1\r\nJCompSize=71\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Desktops, RateByKeyboard,
                         ::testing::Values("bare_X_server", "openbox", "icewm"),
                         [](const auto& info) { return std::string(info.param); });

class SettingsDialog : public e2e::ServerTest {};

TEST_F(SettingsDialog, SetResizesTheMainWindowAtOnce) {
    e2e::App app(server());
    ASSERT_FALSE(openDialog(app).isEmpty());
    // From BMP the greyed rate controls are skipped: width, height, then Set.
    app.keys({"Tab", "ctrl+a", "6", "0", "0", "Tab", "ctrl+a", "9", "9", "9", "9", "Tab", "space"});
    // The height is corrected to the screen's on leaving the field.
    EXPECT_TRUE(e2e::waitFor(
        "the main window at 600x1024", [&] { return app.geometry() == QRect(100, 20, 600, 1024); },
        [&] {
            const QRect r = app.geometry();
            return e2e::text(r);
        }));
    app.keys({"Escape"});
    ASSERT_TRUE(dialogClosed(app));
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("[Option]\r\nWinWidth=600\r\nWinHeight=1024\r\n"));
    EXPECT_EQ(app.geometry(), QRect(100, 20, 600, 1024));
}

}  // namespace
