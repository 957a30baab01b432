// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Recording with the real timer and pointer: the ink lands under the pointer, and Play draws
// the same picture again.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/e2e/e2e_support.h"

namespace {

using Recorder = e2e::ServerTest;

// The tick count the title shows while recording ("Fudena - 42"), or -1.
int ticks(const QString& title) {
    bool ok = false;
    const int n = title.section(QStringLiteral(" - "), 1).toInt(&ok);
    return ok ? n : -1;
}

TEST_F(Recorder, ARecordedDragIsDrawnUnderThePointerAndPlayedBackIdentically) {
    e2e::App app(server());
    app.key(QStringLiteral("ctrl+r"));
    ASSERT_TRUE(e2e::waitFor(
        "the tick count in the title", [&] { return app.title().startsWith("Fudena - "); },
        [&] { return app.title(); }));

    const int y = 250;
    app.drag(QPoint(40, y), QPoint(10, 0), 25, 0);
    // The resting pointer's ticks taper the brush out, one width a tick from at most 15: 20
    // more ticks recorded after the drag are enough.
    const int afterDrag = ticks(app.title());
    ASSERT_TRUE(e2e::waitFor(
        "20 ticks recorded after the drag", [&] { return ticks(app.title()) >= afterDrag + 20; },
        [&] { return app.title(); }));
    app.key(QStringLiteral("ctrl+h"));
    const QString stopped = app.title();
    ASSERT_TRUE(stopped.startsWith("Fudena - "));
    const QImage recorded = app.screenshot();
    ASSERT_FALSE(recorded.isNull());

    // Under the pointer: the stroke's middle row is the pointer's row.
    int top = -1, bottom = -1;
    for (int row = 100; row < recorded.height(); ++row) {
        if (e2e::isBlack(recorded.pixel(200, row))) {
            if (top < 0)
                top = row;
            bottom = row;
        }
    }
    ASSERT_GE(top, 0) << "no ink at x = 200";
    EXPECT_LE(std::abs((top + bottom) / 2 - y), 1);
    EXPECT_GE(bottom - top + 1, 10);

    app.key(QStringLiteral("ctrl+p"));
    ASSERT_TRUE(e2e::waitFor(
        "playback to end (title \"Fudena - 0\")", [&] { return app.title() == "Fudena - 0"; },
        [&] { return app.title(); }, 60000));
    const QImage played = app.screenshot();
    const QRect drawing = e2e::drawingArea(recorded);
    EXPECT_EQ(played.copy(drawing), recorded.copy(drawing));
}

}  // namespace
