// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The settings file beside the real executable: read at start, written with CR LF at Quit.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_support.h"

namespace {

class Settings : public e2e::ServerTest {
protected:
    static void quit(e2e::App& app) {
        app.menu(QStringLiteral("alt+f"), QStringLiteral("x"));
        ASSERT_TRUE(app.waitForExit());
    }
};

TEST_F(Settings, NoFileGivesTheDefaultsAndQuitWritesThem) {
    e2e::App app(server());
    EXPECT_EQ(app.geometry(), e2e::kDefaultBounds);
    EXPECT_FALSE(QFile::exists(app.settingsPath()));  // start-up never writes
    quit(app);
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("[Win]\r\nWidth=400\r\nHeight=500\r\nTop=20\r\nLeft=100\r\nWinState=0\r\n"
                         "[Option]\r\nFBold=0\r\n"));
}

TEST_F(Settings, StoredBoundsComeBackAndForeignLinesSurvive) {
    e2e::App app(server(), QByteArray("; mine\n[Win]\nWidth=520\nHeight=430\nTop=60\nLeft=70\n"
                                      "[Other]\nkeep=me\n[Option]\nFBold=1\nWinWidth=1000\n"));
    EXPECT_EQ(app.geometry(), QRect(70, 60, 520, 430));
    app.key(QStringLiteral("ctrl+b"));  // bold off again
    quit(app);
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("; mine\n[Win]\nWidth=520\nHeight=430\nTop=60\nLeft=70\nWinState=0\r\n"
                         "[Other]\nkeep=me\n[Option]\nFBold=0\nWinWidth=1000\n"));
}

// The pop-up menu as a user opens it, with a right click on the drawing area: its item switches
// bold on, and Quit keeps it.
TEST_F(Settings, ThePopUpMenusBoldItemIsKept) {
    e2e::App app(server());
    app.popupMenu(QPoint(150, e2e::kDrawingTop + 100), QStringLiteral("b"));
    quit(app);
    EXPECT_EQ(e2e::readFile(app.settingsPath()),
              QByteArray("[Win]\r\nWidth=400\r\nHeight=500\r\nTop=20\r\nLeft=100\r\nWinState=0\r\n"
                         "[Option]\r\nFBold=1\r\n"));
}

// A window last closed where no screen is now (on a monitor that has gone, or by a hand-edited
// file) opens on the screen of 1280 x 1024, moved the least, and a Quit by the keyboard writes
// where it really is.
TEST_F(Settings, AWindowStoredOffEveryScreenOpensOnItAndQuitWritesWhereItIs) {
    struct Case {
        const char* name;
        QByteArray win;  // Left, Top
        QRect shown;
    };
    for (const Case& c : {
             Case{"past the right edge", "Left=32767\r\nTop=150\r\n", QRect(780, 150, 500, 400)},
             Case{"above and left", "Left=-32768\r\nTop=-5000\r\n", QRect(0, 0, 500, 400)},
             Case{"below", "Left=200\r\nTop=1017\r\n", QRect(200, 624, 500, 400)},
         }) {
        SCOPED_TRACE(c.name);
        e2e::App app(server(), "[Win]\r\nWidth=500\r\nHeight=400\r\n" + c.win);
        EXPECT_TRUE(e2e::waitFor(
            "the window on the screen", [&] { return app.geometry() == c.shown; },
            [&] { return e2e::text(app.geometry()); }));
        quit(app);
        EXPECT_EQ(e2e::readFile(app.settingsPath()),
                  QByteArray("[Win]\r\nWidth=500\r\nHeight=400\r\n") +
                      QStringLiteral("Left=%1\r\nTop=%2\r\nWinState=0\r\n[Option]\r\nFBold=0\r\n")
                          .arg(c.shown.left())
                          .arg(c.shown.top())
                          .toLatin1());
    }
}

}  // namespace
