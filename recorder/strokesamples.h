#pragma once

#include <QString>
#include <array>
#include <cstdint>

// One recorded tick: the point the brush was sent to and the button state at that moment.
struct TStrokeSample {
    std::int32_t X;
    std::int32_t Y;
    std::uint8_t Down;
};

namespace fudena {

// 10001, not 10000: the tick that stores the sample at index 10000 is the one that ends a
// recording.
constexpr int kStrokeSampleCapacity = 10001;
constexpr int kLastStrokeSampleIndex = kStrokeSampleCapacity - 1;

using StrokeSampleBuffer = std::array<TStrokeSample, kStrokeSampleCapacity>;

// The window caption while recording or playing: "Fudena - <n>".
QString recorderCaption(int count);

}  // namespace fudena

// The one buffer of the program, all zero at start; a recording writes it from index 0 up and
// leaves whatever lies beyond its count.
extern fudena::StrokeSampleBuffer StrokeSamples;
