// The main window's bounds under a real window manager (openbox), where windows have frames: the
// settings file holds the outer bounds, frame included, and a start shows exactly those.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_support.h"

namespace {

const QByteArray kBounds = "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=150\r\nLeft=200\r\n";

class WindowManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = std::make_unique<e2e::XServer>();
        s_manager = std::make_unique<e2e::WindowManager>(*s_server);
    }
    static void TearDownTestSuite() {
        s_manager.reset();
        s_server.reset();
    }
    static e2e::XServer& server() { return *s_server; }

    // The main window's frame once the window manager has framed it and the program has
    // settled on it.
    static QRect settledFrame(e2e::App& app, const QRect& expected) {
        QRect frame;
        e2e::waitUntil(
            [&] { return (frame = e2e::frameBounds(server(), app.windowId())) == expected; });
        return frame;
    }
    static void quit(e2e::App& app) {
        ASSERT_TRUE(app.focus(app.windowId()));
        app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
        ASSERT_TRUE(app.waitForExit()) << "still running after Quit";
    }
    static QString settingsOf(e2e::App& app) {
        return QString::fromLatin1(e2e::readFile(app.settingsPath()));
    }
    static void wmctrl(const e2e::App& app, const QString& action) {
        e2e::run(server(), QStringLiteral("wmctrl"),
                 {"-i", "-r", app.windowId(), "-b", action + ",maximized_vert,maximized_horz"});
    }

private:
    static inline std::unique_ptr<e2e::XServer> s_server;
    static inline std::unique_ptr<e2e::WindowManager> s_manager;
};

TEST_F(WindowManager, FirstStartShowsTheDefaultFrame) {
    e2e::App app(server());
    const QRect expected(100, 20, 400, 500);
    EXPECT_EQ(settledFrame(app, expected), expected);
}

TEST_F(WindowManager, RestartsWriteTheSameBoundsAndShowTheSameFrame) {
    QByteArray settings = kBounds;
    const QRect expected(200, 150, 500, 400);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        e2e::App app(server(), settings);
        EXPECT_EQ(settledFrame(app, expected), expected);
        quit(app);
        settings = e2e::readFile(app.settingsPath());
        EXPECT_EQ(settings.toStdString(),
                  (kBounds + "WinState=0\r\n[Option]\r\nFBold=0\r\n").toStdString());
    }
}

TEST_F(WindowManager, MaximizedQuitThenRestoreGivesTheSavedNormalFrame) {
    const QRect normal(200, 150, 500, 400);
    QByteArray settings;
    {
        e2e::App app(server(), kBounds);
        ASSERT_EQ(settledFrame(app, normal), normal);
        wmctrl(app, QStringLiteral("add"));
        ASSERT_TRUE(e2e::waitUntil([&] {
            return e2e::frameBounds(server(), app.windowId()).width() > 1000;
        })) << "not maximized";
        quit(app);
        settings = e2e::readFile(app.settingsPath());
        EXPECT_TRUE(settings.contains("WinState=1")) << settings.toStdString();
    }
    e2e::App app(server(), settings);
    ASSERT_TRUE(e2e::waitUntil([&] {
        return e2e::frameBounds(server(), app.windowId()).width() > 1000;
    })) << "did not start maximized";
    wmctrl(app, QStringLiteral("remove"));
    EXPECT_EQ(settledFrame(app, normal), normal);
}

TEST_F(WindowManager, SetGivesTheFrameItsSize) {
    e2e::App app(server(), kBounds);
    ASSERT_EQ(settledFrame(app, QRect(200, 150, 500, 400)), QRect(200, 150, 500, 400));
    app.menu(QStringLiteral("alt+o"), QStringLiteral("p"));
    const QString dialog = app.findWindow(QStringLiteral("設定"));
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(app.focus(dialog));
    // From BMP the greyed rate controls are skipped: width, height, then Set.
    app.keys({"Tab", "ctrl+a", "6", "4", "0", "Tab", "ctrl+a", "4", "8", "0", "Tab", "space"});
    const QRect expected(200, 150, 640, 480);
    EXPECT_EQ(settledFrame(app, expected), expected);
    app.keys({"Escape"});
    ASSERT_TRUE(
        e2e::waitUntil([&] { return app.findWindow(QStringLiteral("設定"), 0).isEmpty(); }));
    quit(app);
    EXPECT_TRUE(settingsOf(app).startsWith(
        QStringLiteral("[Win]\r\nWidth=640\r\nHeight=480\r\nTop=150\r\nLeft=200\r\n")))
        << settingsOf(app).toStdString();
}

TEST_F(WindowManager, BothDialogsSitBesideTheMainWindowsFrame) {
    e2e::App app(server(), kBounds);
    const QRect main = settledFrame(app, QRect(200, 150, 500, 400));
    ASSERT_EQ(main, QRect(200, 150, 500, 400));
    const struct {
        QString menu, item, title;
        QSize client;
    } dialogs[] = {{"alt+o", "p", QStringLiteral("設定"), QSize(385, 270)},
                   {"alt+h", "a", QStringLiteral("Fudenaのバージョン情報"), QSize(279, 91)}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.title.toStdString());
        ASSERT_TRUE(app.focus(app.windowId()));
        app.menu(d.menu, d.item);
        const QString dialog = app.findWindow(d.title);
        ASSERT_FALSE(dialog.isEmpty());
        QRect frame;
        EXPECT_TRUE(e2e::waitUntil([&] {
            frame = e2e::frameBounds(server(), dialog);
            return frame.topLeft() == main.topLeft() + QPoint(50, 100);
        })) << "the dialog's frame is at "
            << frame.x() << "," << frame.y();
        ASSERT_TRUE(app.focus(dialog));
        app.key(QStringLiteral("Escape"));
        ASSERT_TRUE(e2e::waitUntil([&] { return app.findWindow(d.title, 0).isEmpty(); }));
    }
}

}  // namespace
