// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

namespace fudena {

// Adds to QFontDatabase the faces the program brings with it, once the application object is
// made. A desktop has its own Japanese faces and the program brings none; the browser has none
// that Qt can draw with, and the page hands the program the Japanese face it ships (a subset for
// the program's and Qt's own texts) in /usr/share/fonts/fudena before the program starts.
void installShippedFonts();

}  // namespace fudena
