// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The recorder without a window: what a tick stores and draws, where recording stops by itself,
// and the order in which playback walks the samples.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "brush/brush.h"
#include "platform/core/pagebitmap.h"
#include "recorder/recorder.h"

using namespace fudena;

namespace {

class RecorderTest : public testing::Test {
protected:
    RecorderTest() {
        for (PageBitmap* p : {&area, &page}) {
            p->setWidth(200);
            p->setHeight(200);
        }
        brush.setTargets(&area.canvas(), &page.canvas());
    }

    // One tick with the pointer at `at` (nullopt: the pointer could not be read).
    Recorder::Tick tick(std::optional<QPoint> at) {
        return recorder.tick(brush, [&] { return at; });
    }

    PageBitmap area, page;
    Brush brush;
    Recorder recorder;
};

TEST_F(RecorderTest, RecordingStoresEachPointWithTheButtonState) {
    recorder.startRecording();
    EXPECT_EQ(tick(QPoint(40, 50)).caption, 1);
    brush.press(true, 40, 50);
    EXPECT_EQ(tick(QPoint(-30, 900)).caption, 2);  // outside the page: stored as it is
    // No reading, no sample, nothing for the caption.
    const Recorder::Tick skipped = tick(std::nullopt);
    EXPECT_FALSE(skipped.caption.has_value());
    EXPECT_FALSE(skipped.ended);

    ASSERT_EQ(recorder.sampleCount(), 2);
    EXPECT_EQ(recorder.sample(0).X, 40);
    EXPECT_EQ(recorder.sample(0).Y, 50);
    EXPECT_EQ(recorder.sample(0).Down, 0);
    EXPECT_EQ(recorder.sample(1).X, -30);
    EXPECT_EQ(recorder.sample(1).Y, 900);
    EXPECT_EQ(recorder.sample(1).Down, 1);
}

// The buffer holds 10001 samples: the tick that stores the one at index 10000 ends the recording.
TEST_F(RecorderTest, RecordingEndsByItselfWhenTheLastSampleIsStored) {
    recorder.startRecording();
    for (int i = 0; i < 10000; ++i) {
        const Recorder::Tick t = tick(QPoint(i % 200, 7));
        ASSERT_FALSE(t.ended) << "tick " << i;
    }
    EXPECT_TRUE(recorder.recording());
    const Recorder::Tick last = tick(QPoint(1, 2));
    EXPECT_EQ(last.caption, 10001);
    EXPECT_TRUE(last.full);
    EXPECT_TRUE(last.ended);
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.sampleCount(), 10001);
    EXPECT_EQ(recorder.sample(10000).X, 1);
    EXPECT_EQ(recorder.sample(10000).Y, 2);
}

TEST_F(RecorderTest, PlaybackWalksEverySampleInOrderThenLiftsTheBrush) {
    EXPECT_FALSE(recorder.startPlayback()) << "nothing recorded, nothing to play";
    EXPECT_FALSE(recorder.playing());

    recorder.startRecording();
    brush.press(true, 10, 10);
    for (int x : {10, 20, 30})
        tick(QPoint(x, 10));
    recorder.stop();
    brush.lift();
    const QImage recorded = page.image();
    area.canvas().fillWhite(QRect(0, 0, 200, 200));
    page.canvas().fillWhite(QRect(0, 0, 200, 200));

    ASSERT_TRUE(recorder.startPlayback());
    std::deque<int> captions;
    Recorder::Tick t;
    int ticks = 0;
    do {
        t = tick(std::nullopt);  // playback never reads the pointer
        captions.push_back(t.caption.value_or(-1));
    } while (!t.ended && ++ticks < 10);
    EXPECT_EQ(captions, (std::deque<int>{2, 1, 0}));
    EXPECT_FALSE(recorder.playing());
    EXPECT_FALSE(brush.down());
    EXPECT_EQ(brush.width(), 0);
    EXPECT_EQ(page.image(), recorded);
    EXPECT_EQ(area.image(), page.image());
}

}  // namespace
