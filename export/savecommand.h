// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QString>

namespace fudena {

// What the save command decides without a window: whether there is anything to save, and what
// to ask before a file is replaced.

// Raises PlatformError with the reason the page cannot be saved in the stored format (a number
// no writer has, a page without pixels), so that it is said before the user is asked for a name.
void checkSavable(int saveFType, QSize page);

// The question to ask before the save replaces a file of that name, or a null string when it
// replaces none: an absent name, a folder, a device, a link the save would refuse to follow.
QString overwriteQuestion(const QString& fileName);

}  // namespace fudena
