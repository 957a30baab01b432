// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

namespace fudena {

// Adds to Qt's platform plugin for the browser: a pen draws on the drawing area as the mouse
// does. Qt 6.4 takes the page's pointer events of the mouse alone (touch comes through touch
// events, from which Qt makes mouse events of the first finger), so a pen's would be lost.
// Elsewhere Qt hands a pen that no widget takes as a tablet on to the widgets as the mouse.
#ifdef Q_OS_WASM
void takePenAsMouse();
#else
inline void takePenAsMouse() {}
#endif

}  // namespace fudena
