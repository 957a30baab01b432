// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QRect>

namespace fudena {

// A window whose title bar lies off every screen cannot be seen, taken with the mouse or reached
// by the keyboard's window menu, and its position would be written back at every close: a window
// last closed on a monitor that is gone would stay lost. So a start puts such a window back.
//
// `bounds` are the window's outer bounds, `titleBarHeight` its frame's top edge (0 while the
// window manager has not framed it, or where there is none), `screens` the screens' available
// areas, the primary screen's first. Bounds whose title bar shows a piece large enough to take
// with the mouse on some screen come back unchanged. Otherwise the window goes to the nearest
// screen, moved the least that puts all of it there, and its top-left corner first where it is
// larger than that screen. No screen at all leaves the bounds as they are.
QRect reachableBounds(const QRect& bounds, int titleBarHeight, const QList<QRect>& screens);

}  // namespace fudena
