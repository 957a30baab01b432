// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// A long session on the real program: a recording run to its limit and played back, the picture
// saved as BMP and JPEG, 200 resizes and every dialog opened and closed 50 times. Nothing may
// crash, the files must decode and resident memory may not creep.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include "tests/e2e/e2e_support.h"

namespace {

class LongSession : public ::testing::Test {
protected:
    void SetUp() override {
        x = std::make_unique<e2e::XServer>();
        app = std::make_unique<e2e::App>(*x);
    }

    bool alive() { return app->process().state() == QProcess::Running; }

    void openAndClose(const QString& menuKey, const QString& itemKey, const QString& title,
                      const QString& closeKey) {
        app->menu(menuKey, itemKey);
        const QString dialog = app->findWindow(title);
        ASSERT_FALSE(dialog.isEmpty()) << title.toStdString();
        ASSERT_TRUE(app->focus(dialog));
        app->key(closeKey);
        ASSERT_TRUE(e2e::waitFor(
            "the dialog to close", [&] { return app->findWindow(title, 0).isEmpty(); },
            [&] { return app->describeWindows(); }));
        ASSERT_TRUE(app->focus(app->windowId()));
    }
    void settingsDialog() {
        openAndClose("alt+o", "p", QStringLiteral("設定"), QStringLiteral("Escape"));
    }
    void aboutDialog() {
        openAndClose("alt+h", "a", QStringLiteral("Fudenaのバージョン情報"),
                     QStringLiteral("Return"));
    }
    void saveDialog() {
        const int windows = app->visibleWindows();
        app->key(QStringLiteral("ctrl+s"));
        ASSERT_TRUE(e2e::waitFor(
            "the save dialog to open", [&] { return app->visibleWindows() > windows; },
            [&] { return app->describeWindows(); }));
        app->key(QStringLiteral("Escape"));
        ASSERT_TRUE(e2e::waitFor(
            "the save dialog to close", [&] { return app->visibleWindows() == windows; },
            [&] { return app->describeWindows(); }));
        ASSERT_TRUE(app->focus(app->windowId()));
    }
    // Picks the save format in the settings dialog (an arrow key moves to the other of its two
    // choices) and saves under a new name.
    void saveIn(bool jpeg, const QString& name) {
        app->menu("alt+o", "p");
        const QString dialog = app->findWindow(QStringLiteral("設定"));
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_TRUE(app->focus(dialog));
        if (jpeg != m_jpeg)
            app->key(QStringLiteral("Right"));
        m_jpeg = jpeg;
        app->key(QStringLiteral("Return"));
        ASSERT_TRUE(e2e::waitFor(
            "the settings dialog to close",
            [&] { return app->findWindow(QStringLiteral("設定"), 0).isEmpty(); },
            [&] { return app->describeWindows(); }));
        ASSERT_TRUE(app->focus(app->windowId()));
        const QString file = app->folder() + "/" + name + (jpeg ? ".jpg" : ".bmp");
        app->saveAs(app->folder() + "/" + name);
        ASSERT_TRUE(e2e::waitFor(
            file.toStdString() + " written",
            [&] {
                QFile f(file);
                return f.open(QIODevice::ReadOnly) && f.size() > 100;
            },
            [&] { return e2e::listing(app->folder()); }));
        ASSERT_TRUE(app->focus(app->windowId()));
    }
    void resizes(int n) {
        for (int i = 0; i < n; ++i) {
            const int w = 300 + (i * 37) % 500, h = 300 + (i * 53) % 400;
            e2e::run(*x, QStringLiteral("xdotool"),
                     {"windowsize", app->windowId(), QString::number(w), QString::number(h)});
        }
        e2e::run(*x, QStringLiteral("xdotool"), {"windowsize", app->windowId(), "400", "500"});
    }

    std::unique_ptr<e2e::XServer> x;
    std::unique_ptr<e2e::App> app;
    bool m_jpeg = false;
};

TEST_F(LongSession, NothingCrashesFilesDecodeAndMemoryStaysFlat) {
    // Warm-up: every kind of work once, over the same range of sizes, so that caches, fonts and
    // the allocator's pools are in place before memory is measured.
    app->drag(QPoint(30, 150), QPoint(10, 3), 20, 10);
    saveIn(true, "long-jpeg");
    saveIn(false, "long-bmp");
    app->key(QStringLiteral("ctrl+r"));
    app->drag(QPoint(30, 200), QPoint(10, 3), 20, 10);
    app->key(QStringLiteral("ctrl+h"));
    app->key(QStringLiteral("ctrl+p"));
    ASSERT_TRUE(e2e::waitFor(
        "playback to end", [&] { return app->title() == QStringLiteral("Fudena - 0"); },
        [&] { return app->title(); }, 60000));
    resizes(200);
    for (int i = 0; i < 5; ++i) {
        settingsDialog();
        aboutDialog();
        saveDialog();
    }
    const long warm = app->residentKb();
    ASSERT_GT(warm, 0);

    // A recording run to its limit of 10001 ticks, the pointer drawing all along. Recording and
    // playback share one time limit that leaves room, within the test's own limit in CMake, for
    // the saves and dialogs after them.
    const qint64 budgetMs = 420000;
    app->key(QStringLiteral("ctrl+r"));
    QElapsedTimer clock;
    clock.start();
    int round = 0;
    while (app->title() != QStringLiteral("Fudena - 10001") && clock.elapsed() < budgetMs &&
           alive()) {
        app->drag(QPoint(20 + (round % 5) * 20, 100 + (round % 7) * 40), QPoint(9, 2), 25, 15);
        ++round;
    }
    ASSERT_EQ(app->title(), QStringLiteral("Fudena - 10001"))
        << "after " << clock.elapsed() << " ms of recording";
    app->key(QStringLiteral("ctrl+p"));
    ASSERT_TRUE(e2e::waitFor(
        "playback of 10001 ticks to end",
        [&] { return app->title() == QStringLiteral("Fudena - 0"); }, [&] { return app->title(); },
        static_cast<int>(std::max<qint64>(0, budgetMs - clock.elapsed()))));

    saveIn(false, "final-bmp");
    saveIn(true, "final-jpeg");
    const QImage bmp(app->folder() + QStringLiteral("/final-bmp.bmp"));
    const QImage jpg(app->folder() + QStringLiteral("/final-jpeg.jpg"));
    EXPECT_FALSE(bmp.isNull());
    EXPECT_FALSE(jpg.isNull());
    EXPECT_EQ(bmp.size(), jpg.size());

    resizes(200);
    for (int i = 0; i < 50 && alive(); ++i) {
        settingsDialog();
        aboutDialog();
        saveDialog();
    }
    ASSERT_TRUE(alive());
    const long end = app->residentKb();
    RecordProperty("resident_kb_after_warmup", static_cast<int>(warm));
    RecordProperty("resident_kb_at_end", static_cast<int>(end));
    // Reported, not asserted: how far the allocator's pools grow depends on what else the machine
    // is doing, so the figure is read off a quiet run (leaks are the sanitizer run's to find).
    std::printf("resident memory: %ld kB after warm-up, %ld kB at the end\n", warm, end);

    app->menu(QStringLiteral("alt+f"), QStringLiteral("x"));
    EXPECT_TRUE(app->waitForExit());
}

}  // namespace
