// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "app/confirmwarning.h"

#include "platform/widgets/beep.h"
#include "platform/widgets/messagebox.h"

namespace fudena {

bool confirmWarning(const QString& question) {
    beep(BeepKind::Warning);
    return messageBox()(question, MessageKind::Question) == QMessageBox::Yes;
}

}  // namespace fudena
