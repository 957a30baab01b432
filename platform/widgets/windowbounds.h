// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/core/windowlimits.h"

class QWidget;

namespace fudena {

// Adds to QWidget's geometry: outer bounds that hold before the window manager adds the frame.
//
// A top-level window's outer bounds, frame and title bar included, the way the settings file
// stores them.
QRect outerBounds(const QWidget& window);

// The largest outer size the window may be given: the available area of its screen plus this
// frame, and never more than kLargestWindowSize. Windows holds every window to that size (its
// largest tracking size); the program keeps the rule on every system, so a stored size gives
// the same window everywhere.
QSize largestOuterSize(const QWidget& window, const QMargins& frame);

// Places the window by its outer bounds, its outer size held to largestOuterSize() and its
// position as asked wherever its title bar can be reached on a screen, else on the nearest
// screen (reachableBounds()). A window manager frames a window only after it is shown, so until
// its frame is known the bounds are applied as if it had none and applied again once the frame
// turns up (when shown maximized: at the first restore). Without a window manager the outer
// bounds are the client bounds. Where the window system places windows itself (Wayland), only
// the size is applied.
void setOuterBounds(QWidget& window, const QRect& bounds);

// Gives the window a new outer size, its outer top-left corner staying where it is.
void setOuterSize(QWidget& window, const QSize& size);

// Where the program's dialogs open: 50 pixels right of and 100 below their owner's outer
// top-left corner, wherever the owner is, maximized or not; the screen's edges are not
// considered.
QPoint dialogPosition(const QWidget& owner);

}  // namespace fudena
