// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <functional>

namespace fudena {

// Plays the warning sound and asks the question with Yes and No, the focus on No, so Enter
// alone never replaces anything. Runs `yes` only after an explicit Yes.
void confirmWarning(const QString& question, std::function<void()> yes);

}  // namespace fudena
