// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

namespace fudena {

// The coordinates and sizes a top-level window can have on every window system the program
// runs on. X11 addresses a window's corner with 16-bit numbers, and Qt's X11 side makes no
// window larger than 32767 pixels, frame included; Windows keeps to the same ranges.
inline constexpr int kLowestWindowCoordinate = -32768;
inline constexpr int kHighestWindowCoordinate = 32767;
inline constexpr int kLargestWindowSize = 32767;

}  // namespace fudena
