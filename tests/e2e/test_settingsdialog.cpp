// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The settings dialog in the real program, by keyboard only: Alt+O, P opens it over the main
// window; OK writes the format and rate, Set resizes the main window at once.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_support.h"

namespace {

class SettingsDialog : public e2e::ServerTest {
protected:
    // Alt+O, P; returns the dialog's window, focused.
    static QString openDialog(e2e::App& app) {
        app.menu(QStringLiteral("alt+o"), QStringLiteral("p"));
        const QString dialog = app.findWindow(QStringLiteral("設定"));
        return !dialog.isEmpty() && app.focus(dialog) ? dialog : QString();
    }
    static ::testing::AssertionResult dialogClosed(e2e::App& app) {
        return e2e::waitFor(
            "the settings dialog to close",
            [&] { return app.findWindow(QStringLiteral("設定"), 0).isEmpty(); },
            [&] { return app.describeWindows(); });
    }
};

TEST_F(SettingsDialog, JpegAndARateByKeyboardThenEnterWritesThem) {
    e2e::App app(server());
    const QString dialog = openDialog(app);
    ASSERT_FALSE(dialog.isEmpty());
    // Without a window manager there is no frame: 50 right of and 100 below the main window.
    EXPECT_EQ(app.geometry(dialog).topLeft(), QPoint(150, 120));

    app.keys({"Right"});  // BMP to JPEG
    // The rate field, then the track bar below it, both enabled by the choice.
    app.keys({"Tab", "Tab"});
    QStringList rate{"Home"};
    for (int i = 0; i < 29; ++i)
        rate << "Right";
    app.keys(rate);
    app.keys({"Return"});  // no button has the focus: OK
    ASSERT_TRUE(dialogClosed(app));
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("[Option]\r\nSaveFType=1\r\nJCompSize=71\r\n"));
}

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
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        }));
    app.keys({"Escape"});
    ASSERT_TRUE(dialogClosed(app));
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("[Option]\r\nWinWidth=600\r\nWinHeight=1024\r\n"));
    EXPECT_EQ(app.geometry(), QRect(100, 20, 600, 1024));
}

}  // namespace
