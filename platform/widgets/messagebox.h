// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QString>

#include "platform/core/replaceable.h"

namespace fudena {

// The two boxes the program shows, both titled 警告 with the warning icon.
enum class MessageKind {
    // OK alone.
    Warning,
    // Yes and No, Yes the default button but the focus on No, so Enter alone answers No.
    Question,
};

using MessageBoxCall = QMessageBox::StandardButton(const QString& text, MessageKind kind);
// Adds to QMessageBox: the box stands in the middle of the screen, the question's focus rests
// on No, and every box opens through this seam, so a test answers one without a modal loop:
// `auto answer = fudena::messageBox().replace(...)`. The answer is QMessageBox::Yes, No or Ok.
Replaceable<MessageBoxCall>& messageBox();

}  // namespace fudena
