// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Fudena in a Wayland session, on a Weston compositor nested in the test's X server. With an X
// display beside the compositor the program runs on X11, where it can read the pointer anywhere
// and place its window; on the compositor alone it runs natively, never moves its window and
// leaves the stored position alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/e2e_weston.h"

namespace {

const QByteArray kBounds = "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=150\r\nLeft=200\r\n";

class Wayland : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = std::make_unique<e2e::XServer>();
        s_weston = std::make_unique<e2e::Weston>(*s_server);
    }
    static void TearDownTestSuite() {
        s_weston.reset();
        s_server.reset();
    }
    static e2e::XServer& server() { return *s_server; }
    static e2e::Weston& weston() { return *s_weston; }

    // The drawing area once the window is on the output and has settled there.
    static QRect shownArea(e2e::WaylandApp& app) {
        QRect area;
        QRect before;
        EXPECT_TRUE(e2e::waitFor(
            "a drawing area at least 300 x 200 pixels on the output, the same on two looks",
            [&] {
                before = area;
                area = app.drawingArea();
                return area.width() >= 300 && area.height() >= 200 && area == before;
            },
            [&] { return e2e::text(area); }, 20000));
        return area;
    }
    // Generous: on a busy machine the compositor may take its time over the goodbye.
    static void quit(e2e::WaylandApp& app, const QRect& page) {
        ASSERT_TRUE(app.quit(page, 30000));
    }

private:
    static inline std::unique_ptr<e2e::XServer> s_server;
    static inline std::unique_ptr<e2e::Weston> s_weston;
};

TEST_F(Wayland, WithAnXDisplayBesideTheCompositorTheWindowOpensOnX11) {
    // A Wayland session whose X display (XWayland on a desktop; here the test's own server) is
    // reachable too: the program's window must be an X window, placed where the file says.
    qputenv("WAYLAND_DISPLAY", weston().socket().toLocal8Bit());
    qputenv("XDG_SESSION_TYPE", "wayland");
    std::unique_ptr<e2e::App> app;
    std::string failure;
    try {
        app = std::make_unique<e2e::App>(server(), kBounds);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    ASSERT_TRUE(app) << "no window on the X display (" << failure
                     << "): the program chose the compositor";
    QRect shown;
    EXPECT_TRUE(e2e::waitFor(
        "the window at 200,150 500x400 on the X display",
        [&] { return (shown = app->geometry()) == QRect(200, 150, 500, 400); },
        [&] { return e2e::text(shown); }));
    ASSERT_TRUE(app->focus(app->windowId()));
    app->menu(QStringLiteral("alt+f"), QStringLiteral("x"));
    ASSERT_TRUE(app->waitForExit()) << "still running after Quit";
    EXPECT_EQ(e2e::readFile(app->settingsPath()),
              kBounds + "WinState=0\r\n[Option]\r\nFBold=0\r\n");
}

TEST_F(Wayland, AStartAndAQuitLeaveTheStoredPositionAsItIs) {
    // Positions a Wayland program could never have had: only the file can hold them.
    const QByteArray stored = "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=-700\r\nLeft=5000\r\n";
    e2e::WaylandApp app(server(), weston(), stored);
    quit(app, shownArea(app));
    const QByteArray written = e2e::readFile(app.settingsPath()).value_or(QByteArray());
    EXPECT_TRUE(written.contains("\r\nTop=-700\r\nLeft=5000\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("WinState=0\r\n[Option]\r\nFBold=0\r\n")) << written.toStdString();
}

TEST_F(Wayland, WithoutASettingsFileQuitWritesNoPosition) {
    e2e::WaylandApp app(server(), weston());
    quit(app, shownArea(app));
    const QByteArray written = e2e::readFile(app.settingsPath()).value_or(QByteArray());
    EXPECT_FALSE(written.contains("Top=")) << written.toStdString();
    EXPECT_FALSE(written.contains("Left=")) << written.toStdString();
    EXPECT_TRUE(written.contains("WinState=0\r\n")) << written.toStdString();
}

TEST_F(Wayland, DrawingAndRecordingWorkOverTheWindow) {
    e2e::WaylandApp app(server(), weston(), kBounds);
    const QRect area = shownArea(app);
    ASSERT_FALSE(area.isEmpty());
    const QPoint start = area.topLeft() + QPoint(60, 60);

    // Black pixels in the area meeting `enough`, within the bound; the count seen otherwise.
    const auto inkComes = [&](const std::string& what, const std::function<bool(int)>& enough,
                              int timeoutMs = 10000) {
        int ink = 0;
        return e2e::waitFor(
            what, [&] { return enough(ink = app.inkIn(area)); },
            [&] { return QStringLiteral("%1 black pixels").arg(ink); }, timeoutMs);
    };
    const auto drawn = [](int ink) { return ink > 50; };
    const auto clear = [](int ink) { return ink == 0; };

    app.drag(start, QPoint(8, 5), 20, 6);
    EXPECT_TRUE(inkComes("ink on the drawing area after a drag", drawn));

    // New clears; a recording made over the window and played back draws again.
    app.keys({"ctrl+n"});
    ASSERT_TRUE(inkComes("a clear drawing area after New", clear));
    app.keys({"ctrl+r"});
    app.drag(start + QPoint(0, 80), QPoint(8, 4), 25, 6);
    app.keys({"ctrl+h"});
    // The recorder draws what it samples: the pointer was read over the window.
    EXPECT_TRUE(inkComes("the recorded stroke on the drawing area", drawn));
    app.keys({"ctrl+n"});
    ASSERT_TRUE(inkComes("a clear drawing area before the playback", clear));
    app.keys({"ctrl+p"});
    EXPECT_TRUE(inkComes("ink on the drawing area from the playback", drawn, 20000));
    quit(app, area);
}

}  // namespace
