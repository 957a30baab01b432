// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace fudena {

// Plays the warning sound and asks the question with Yes and No, the focus on No, so Enter
// alone never replaces anything. True only for an explicit Yes.
bool confirmWarning(const QString& question);

}  // namespace fudena
