// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

#include "platform/core/replaceable.h"

namespace fudena {

// The two boxes the program shows, both titled 警告 with the warning icon.
enum class MessageKind {
    // OK alone.
    Warning,
    // Yes and No, Yes the default button but the focus on No, so Enter alone answers No.
    Question,
};

// The answer, QMessageBox::Yes, No or Ok, once the box is closed; may be empty.
using MessageBoxAnswer = std::function<void(QMessageBox::StandardButton answer)>;
using MessageBoxCall = void(const QString& text, MessageKind kind, MessageBoxAnswer answered);
// Adds to QMessageBox: the box stands in the middle of the screen, the question's focus rests
// on No, and every box opens through this seam, so a test answers one without a modal loop:
// `auto answer = fudena::messageBox().replace(...)`. The box is modal as showModal() shows it:
// on a desktop `answered` has run when the call returns, in the browser it runs later.
Replaceable<MessageBoxCall>& messageBox();

}  // namespace fudena
