// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One recorded tick: the point the brush was sent to and the button state at that moment.
struct TStrokeSample {
    std::int32_t X;
    std::int32_t Y;
    std::uint8_t Down;
};

namespace fudena {

class Brush;

// 10001, not 10000: the tick that stores the sample at index 10000 is the one that ends a
// recording.
constexpr int kStrokeSampleCapacity = 10001;
constexpr int kLastStrokeSampleIndex = kStrokeSampleCapacity - 1;

// The window caption while recording or playing: "Fudena - <n>".
QString recorderCaption(int count);

// Records the brush tick by tick and plays the recording back through the same brush. It owns
// the sample buffer (all zero at first; a recording writes it from index 0 up and leaves whatever
// lies beyond its count) and the record and play positions. The window owns the timer and shows
// what a tick reports.
class Recorder {
public:
    Recorder() : m_samples(kStrokeSampleCapacity, TStrokeSample{0, 0, 0}) {}

    bool recording() const { return m_recording; }
    // Read by tests: whether a recording plays, and what it holds, which the window shows only as
    // it is played.
    bool playing() const { return m_playing; }
    int sampleCount() const { return m_count; }
    const TStrokeSample& sample(int index) const { return m_samples[std::size_t(index)]; }

    // Starts a recording from an empty count.
    void startRecording();
    // Starts playing from the first sample; false, and nothing starts, when nothing is recorded.
    bool startPlayback();
    // Ends whichever runs.
    void stop();

    // What one tick leaves for the window to show.
    struct Tick {
        std::optional<int> caption;  // the count for the caption, when it changes
        bool full = false;           // the recording filled the buffer and ended
        bool ended = false;          // recording or playback ended on this tick
    };
    using PointerReading = std::function<std::optional<QPoint>()>;
    // One tick. Recording reads the pointer once, sends the brush there and stores the point
    // drawn (no reading, no sample: the tick is skipped); playing sends the brush to the next
    // sample with its button state and lifts the brush after the last one.
    Tick tick(Brush& brush, const PointerReading& pointer);

private:
    std::vector<TStrokeSample> m_samples;
    bool m_recording = false;
    bool m_playing = false;
    int m_count = 0;
    int m_playIndex = 0;
};

}  // namespace fudena
