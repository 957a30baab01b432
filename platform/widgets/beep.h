// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/core/replaceable.h"

namespace fudena {

enum class BeepKind { Default, Warning };

// Adds to QApplication::beep a seam tests replace: they count beeps with
// `auto beeps = fudena::beeper().replace(...)`.
Replaceable<void(BeepKind)>& beeper();
void beep(BeepKind kind);

}  // namespace fudena
