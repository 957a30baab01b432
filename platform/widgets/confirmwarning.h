// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace fudena {

// Plays the warning sound and asks the question in a warning box with the buttons Yes and No,
// the focus on No, through the message-box seam. True only for an explicit Yes.
bool confirmWarning(const QString& question);

}  // namespace fudena
