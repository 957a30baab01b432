// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The main window's bounds under real window managers (openbox and icewm), where windows have
// frames: the settings file holds the outer bounds, frame included, and a start shows exactly
// those. Each test runs under both.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_support.h"

namespace {

// Runs the whole suite once per window manager, each run on an X server of its own that its tests
// share. A typical test starts the program with settings text, waits until the frame measured on
// the server is the expected one, acts by keys or through wmctrl, quits by the menu and reads the
// settings file back. The order matters: a frame is compared only after it has settled, and the
// file is read only once the program has exited. The text gives Top before Left while QRect takes
// x first, so these bounds are QRect(200, 150, 500, 400).
const QByteArray kBounds = "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=150\r\nLeft=200\r\n";

struct Openbox {
    static constexpr const char* kProgram = "openbox";
};
struct Icewm {
    static constexpr const char* kProgram = "icewm";
};

// The static members of a class template exist once per instantiation, so the Openbox and Icewm
// suites never share a server or a manager.
template <class Manager>
class WindowManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The server comes first because the manager is started on it.
        s_server = std::make_unique<e2e::XServer>();
        s_manager =
            std::make_unique<e2e::WindowManager>(*s_server, QString::fromLatin1(Manager::kProgram));
    }
    static void TearDownTestSuite() {
        // Reverse order of the set-up: the manager was built on the server, so it goes while the
        // server still exists.
        s_manager.reset();
        s_server.reset();
    }
    static e2e::XServer& server() { return *s_server; }

    // The main window's frame once the window manager has framed it and the program has
    // settled on it.
    static QRect settledFrame(e2e::App& app, const QRect& expected) {
        QRect frame;
        // The result of the wait is dropped on purpose: on a timeout the last frame seen is
        // returned, and the caller's comparison with the expected one reports the difference.
        e2e::waitUntil(
            [&] { return (frame = e2e::frameBounds(server(), app.windowId())) == expected; });
        return frame;
    }
    static void quit(e2e::App& app) {
        // The menu keys go to whichever window has the focus. A failed ASSERT here leaves only
        // this helper; the failure is recorded and the calling test goes on.
        ASSERT_TRUE(app.focus(app.windowId()));
        app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
        ASSERT_TRUE(app.waitForExit()) << "still running after Quit";
    }
    // The settings file as text; empty when there is none.
    static QString settingsOf(e2e::App& app) {
        return QString::fromLatin1(e2e::readFile(app.settingsPath()).value_or(QByteArray()));
    }
    // Asks the window manager to add or remove both maximized states in one request, for example
    // "add,maximized_vert,maximized_horz". The change arrives later, so callers wait for the frame
    // afterwards.
    static void wmctrl(const e2e::App& app, const QString& action) {
        e2e::run(server(), QStringLiteral("wmctrl"),
                 {"-i", "-r", app.windowId(), "-b", action + ",maximized_vert,maximized_horz"});
    }

private:
    static inline std::unique_ptr<e2e::XServer> s_server;
    static inline std::unique_ptr<e2e::WindowManager> s_manager;
};

// GoogleTest calls GetName for each type and puts the result into the suite's name, giving
// WindowManager/openbox and WindowManager/icewm instead of bare indices.
class ManagerName {
public:
    template <class Manager>
    static std::string GetName(int) {
        return Manager::kProgram;
    }
};
using Managers = ::testing::Types<Openbox, Icewm>;
TYPED_TEST_SUITE(WindowManager, Managers, ManagerName);

TYPED_TEST(WindowManager, FirstStartShowsTheDefaultFrame) {
    // In a typed test the fixture is a dependent base class, so its members are reached through
    // this->.
    e2e::App app(this->server());
    const QRect expected(100, 20, 400, 500);
    EXPECT_EQ(this->settledFrame(app, expected), expected);
}

TYPED_TEST(WindowManager, RestartsWriteTheSameBoundsAndShowTheSameFrame) {
    // Each round starts from the bytes the round before wrote. If the program mixed up the frame's
    // corner and the client area's, the window would drift by the frame's thickness at each start,
    // and the exact comparison would catch it.
    QByteArray settings = kBounds;
    const QRect expected(200, 150, 500, 400);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        e2e::App app(this->server(), settings);
        EXPECT_EQ(this->settledFrame(app, expected), expected);
        this->quit(app);
        settings = e2e::readFile(app.settingsPath()).value_or(QByteArray());
        EXPECT_EQ(settings, kBounds + "WinState=0\r\n[Option]\r\nFBold=0\r\n");
    }
}

TYPED_TEST(WindowManager, MaximizedQuitThenRestoreGivesTheSavedNormalFrame) {
    const QRect normal(200, 150, 500, 400);
    // Declared outside the block so that the file's text outlives the first run, which ends with
    // the block.
    QByteArray settings;
    {
        e2e::App app(this->server(), kBounds);
        ASSERT_EQ(this->settledFrame(app, normal), normal);
        this->wmctrl(app, QStringLiteral("add"));
        ASSERT_TRUE(e2e::waitUntil([&] {
            // The normal frame is 500 wide and the screen 1280, so a width over 1000 tells the two
            // states apart without relying on the exact maximized size.
            return e2e::frameBounds(this->server(), app.windowId()).width() > 1000;
        })) << "not maximized";
        this->quit(app);
        settings = e2e::readFile(app.settingsPath()).value_or(QByteArray());
        EXPECT_TRUE(settings.contains("WinState=1")) << settings.toStdString();
    }
    // This run knows the normal frame only from the file, so the final check fails if the
    // maximized quit stored the maximized bounds.
    e2e::App app(this->server(), settings);
    ASSERT_TRUE(e2e::waitUntil([&] {
        return e2e::frameBounds(this->server(), app.windowId()).width() > 1000;
    })) << "did not start maximized";
    this->wmctrl(app, QStringLiteral("remove"));
    EXPECT_EQ(this->settledFrame(app, normal), normal);
}

TYPED_TEST(WindowManager, SetGivesTheFrameItsSize) {
    e2e::App app(this->server(), kBounds);
    ASSERT_EQ(this->settledFrame(app, QRect(200, 150, 500, 400)), QRect(200, 150, 500, 400));
    app.menu(QStringLiteral("alt+o"), QStringLiteral("p"));
    const QString dialog = app.findWindow(QStringLiteral("設定"));
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(app.focus(dialog));
    // From BMP the greyed rate controls are skipped: width, height, then Set.
    app.keys({"Tab", "ctrl+a", "6", "4", "0", "Tab", "ctrl+a", "4", "8", "0", "Tab", "space"});
    // Only the size changes; the outer corner stays at 200,150, and 640 x 480 counts the frame.
    const QRect expected(200, 150, 640, 480);
    EXPECT_EQ(this->settledFrame(app, expected), expected);
    app.keys({"Escape"});
    // Quit works through the main window's focus and menu, so the dialog has to be gone first.
    ASSERT_TRUE(
        e2e::waitUntil([&] { return app.findWindow(QStringLiteral("設定"), 0).isEmpty(); }));
    this->quit(app);
    EXPECT_TRUE(this->settingsOf(app).startsWith(
        QStringLiteral("[Win]\r\nWidth=640\r\nHeight=480\r\nTop=150\r\nLeft=200\r\n")))
        << this->settingsOf(app).toStdString();
}

TYPED_TEST(WindowManager, BothDialogsSitBesideTheMainWindowsFrame) {
    e2e::App app(this->server(), kBounds);
    const QRect main = this->settledFrame(app, QRect(200, 150, 500, 400));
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
            frame = e2e::frameBounds(this->server(), dialog);
            // Measured between outer corners, so both managers give the same place whatever their
            // frames' thickness: 200,150 plus 50,100 is 250,250.
            return frame.topLeft() == main.topLeft() + QPoint(50, 100);
        })) << "the dialog's frame is at "
            << frame.x() << "," << frame.y();
        ASSERT_TRUE(app.focus(dialog));
        app.key(QStringLiteral("Escape"));
        ASSERT_TRUE(e2e::waitUntil([&] { return app.findWindow(d.title, 0).isEmpty(); }));
    }
}

TYPED_TEST(WindowManager, AMaximizedStartRestoresToTheStoredBoundsAndQuitKeepsThem) {
    // Bounds that differ from both the defaults and kBounds, so a correct restore can only come
    // from this file.
    const QByteArray stored = "[Win]\r\nWidth=620\r\nHeight=480\r\nTop=180\r\nLeft=240\r\n";
    e2e::App app(this->server(), stored + "WinState=1\r\n");
    ASSERT_TRUE(e2e::waitUntil([&] {
        return e2e::frameBounds(this->server(), app.windowId()).width() > 1000;
    })) << "did not start maximized";
    this->wmctrl(app, QStringLiteral("remove"));
    const QRect normal(240, 180, 620, 480);
    EXPECT_EQ(this->settledFrame(app, normal), normal);
    this->quit(app);
    // The bounds come back byte for byte, while WinState goes from 1 to 0 because the window was
    // restored before Quit.
    EXPECT_EQ(e2e::readFile(app.settingsPath()), stored + "WinState=0\r\n[Option]\r\nFBold=0\r\n");
}

// A window stored where no screen is comes onto the screen frame and all, moved the least, where
// the keyboard reaches its menu; Quit writes where its frame really is.
TYPED_TEST(WindowManager, AWindowStoredOffEveryScreenOpensOnItAndQuitWritesWhereItIs) {
    // Moved the least on a 1280 wide screen: from Left=32767 the frame ends at 1280 - 500 = 780
    // and keeps its top of 150; from -32768,-5000 both coordinates come up to 0. The size stays
    // 500 x 400 in both cases.
    const struct {
        const char* name;
        QByteArray stored;
        QRect frame;
    } cases[] = {
        {"past the right edge", "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=150\r\nLeft=32767\r\n",
         QRect(780, 150, 500, 400)},
        {"above and left", "[Win]\r\nWidth=500\r\nHeight=400\r\nTop=-5000\r\nLeft=-32768\r\n",
         QRect(0, 0, 500, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::App app(this->server(), c.stored);
        EXPECT_EQ(this->settledFrame(app, c.frame), c.frame);
        this->quit(app);
        EXPECT_TRUE(this->settingsOf(app).startsWith(
            QStringLiteral("[Win]\r\nWidth=500\r\nHeight=400\r\nTop=%1\r\nLeft=%2\r\n")
                .arg(c.frame.top())
                .arg(c.frame.left())))
            << this->settingsOf(app).toStdString();
    }
}

// The program keeps the stored bounds against its window manager, never against its user: a
// window moved after it settled stays where it was put, and Quit writes that frame.
TYPED_TEST(WindowManager, AWindowTheUserMovedStaysThereThroughMaximizeAndQuitWritesIt) {
    e2e::App app(this->server(), kBounds);
    ASSERT_EQ(this->settledFrame(app, QRect(200, 150, 500, 400)), QRect(200, 150, 500, 400));
    // The -e values are gravity, x, y, width and height; -1 leaves the size as it is.
    e2e::run(this->server(), QStringLiteral("wmctrl"),
             {"-i", "-r", app.windowId(), "-e", "0,420,300,-1,-1"});
    QRect moved;
    ASSERT_TRUE(e2e::waitFor(
        "the frame moved away from 200,150",
        [&] {
            moved = e2e::frameBounds(this->server(), app.windowId());
            // Accepts any new corner, since how a requested position relates to the frame is up to
            // the manager. What is measured here, not 420,300, is the reference for the checks
            // that follow.
            return moved.topLeft() != QPoint(200, 150) && moved.size() == QSize(500, 400);
        },
        [&] { return e2e::text(moved); }));
    // Maximized and restored there, the window manager gives it back where the user put it.
    this->wmctrl(app, QStringLiteral("add"));
    QRect frame;
    ASSERT_TRUE(e2e::waitFor(
        "the frame maximized",
        [&] { return (frame = e2e::frameBounds(this->server(), app.windowId())).width() > 1000; },
        [&] { return e2e::text(frame); }));
    this->wmctrl(app, QStringLiteral("remove"));
    // A program that put its stored bounds back after the restore would show 200,150 here and
    // fail.
    ASSERT_TRUE(e2e::waitFor(
        "the frame restored where it was moved to",
        [&] { return (frame = e2e::frameBounds(this->server(), app.windowId())) == moved; },
        [&] { return e2e::text(frame); }));
    // Whatever the program does with events still to come, it does before Quit is handled.
    this->quit(app);
    EXPECT_TRUE(this->settingsOf(app).startsWith(
        QStringLiteral("[Win]\r\nWidth=500\r\nHeight=400\r\nTop=%1\r\nLeft=%2\r\n")
            .arg(moved.top())
            .arg(moved.left())))
        << this->settingsOf(app).toStdString();
}

TYPED_TEST(WindowManager, AHugeStoredSizeIsHeldToTheScreenAndItsMemory) {
    // A screen-sized window for comparison: the same program started maximized.
    long screenSizedKb = 0;
    {
        e2e::App app(this->server(), "[Win]\r\nWinState=1\r\n");
        ASSERT_TRUE(e2e::waitUntil([&] {
            return e2e::frameBounds(this->server(), app.windowId()).width() > 1000;
        })) << "did not start maximized";
        // Read while the process is still running, and before Quit ends it.
        screenSizedKb = app.residentKb();
        this->quit(app);
    }
    e2e::App app(this->server(), "[Win]\r\nWidth=30000\r\nHeight=30000\r\nTop=30\r\nLeft=40\r\n");
    QRect client;
    EXPECT_TRUE(e2e::waitFor(
        "a window no larger than the 1280 x 1024 screen",
        [&] {
            client = app.geometry();
            return !client.isEmpty() && client.width() <= 1280 && client.height() <= 1024;
        },
        [&] { return QStringLiteral("%1 x %2").arg(client.width()).arg(client.height()); }));
    // The page follows the drawing area, so it is no larger than a maximized window's.
    const long hugeKb = app.residentKb();
    // The allowance is 64 MB. A page of 30000 x 30000 pixels would need about 879,000 kB even at
    // one byte per pixel, so a page of the stored size would go far beyond it.
    EXPECT_LE(hugeKb, screenSizedKb + 64 * 1024)
        << "resident " << hugeKb << " kB against " << screenSizedKb << " kB when maximized";
    this->quit(app);
    const QString written = this->settingsOf(app);
    // Checked first so that an empty or absent file cannot pass the next check, which only looks
    // for something missing.
    EXPECT_TRUE(written.contains(QStringLiteral("Width="))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("Width=30000"))) << written.toStdString();
}

}  // namespace
