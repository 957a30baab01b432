// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/confirmwarning.h"

#include "platform/widgets/beep.h"
#include "platform/widgets/messagedlgdefbutton.h"

namespace fudena {

bool confirmWarning(const QString& question) {
    beep(BeepKind::Warning);
    // Focus on the second button, No: Enter alone never replaces anything.
    return MessageDlgDefButton(question, MsgDlgType::Warning, MsgDlgBtn::Yes | MsgDlgBtn::No, 0,
                               2) == ModalYes;
}

}  // namespace fudena
