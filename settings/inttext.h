// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringView>

namespace fudena {

// The settings file's integer rule: optional leading blanks, then either a signed decimal number
// within the 32-bit range, or "$", "x" or "X" and up to 32 bits of hex digits taken as a bit
// pattern ("$FFFFFFFF" is -1). A leading "0x"/"0X" counts as "$" when more text follows it.
// Anything else, overflow included, gives defaultValue.
int strToIntDef(QStringView text, int defaultValue);

}  // namespace fudena
