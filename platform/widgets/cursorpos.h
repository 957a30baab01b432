// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <optional>

#include "platform/core/replaceable.h"

namespace fudena {

// Adds to QCursor::pos: nothing where there is no screen to ask, and a seam tests replace.
// Where the pointer is on the screen, in pixels; nothing when the system cannot tell. Tests
// move a pointer of their own with `auto moved = fudena::cursor().replace(...)`.
Replaceable<std::optional<QPoint>()>& cursor();
std::optional<QPoint> cursorPos();

}  // namespace fudena
