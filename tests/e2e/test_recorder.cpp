// Recording with the real timer and pointer: the ink lands under the pointer, and Play draws
// the same picture again.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/e2e/e2e_support.h"

namespace {

using Recorder = e2e::ServerTest;

TEST_F(Recorder, ARecordedDragIsDrawnUnderThePointerAndPlayedBackIdentically) {
    e2e::App app(server());
    app.key(QStringLiteral("ctrl+r"));
    ASSERT_TRUE(e2e::waitUntil([&] { return app.title().startsWith("Fudena - "); }));

    const int y = 250;
    app.drag(QPoint(40, y), QPoint(10, 0), 25, 0);
    // Let the resting pointer's ticks taper the brush out, then stop.
    e2e::run(server(), QStringLiteral("xdotool"), {"sleep", "0.5"});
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
    ASSERT_TRUE(e2e::waitUntil([&] { return app.title() == "Fudena - 0"; }, 60000));
    const QImage played = app.screenshot();
    const QRect drawing(0, 80, recorded.width(), recorded.height() - 80);
    EXPECT_EQ(played.copy(drawing), recorded.copy(drawing));
}

}  // namespace
