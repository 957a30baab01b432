#pragma once

namespace fudena {

// The save format as the settings file stores it; any other number saves nothing.
inline constexpr int kSaveBmp = 0;
inline constexpr int kSaveJpeg = 1;

}  // namespace fudena
