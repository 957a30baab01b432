// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "platform/core/replaceable.h"

class QWidget;

namespace fudena {

// Adds to QDesktopServices::openUrl: a file name or an address alike, and a seam tests replace.
using ShellOpenCall = bool(const QString& target, QWidget* owner);
// Asks the desktop to open a document or an address with its default application; the result
// is the caller's to ignore. Tests record what would open with
// `auto opened = fudena::shell().replace(...)`.
Replaceable<ShellOpenCall>& shell();
bool shellOpen(const QString& target, QWidget* owner);

}  // namespace fudena
