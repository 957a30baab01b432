// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "app/confirmwarning.h"

#include "platform/widgets/beep.h"
#include "platform/widgets/messagebox.h"

namespace fudena {

// The callback moves into the answer handler, so it stays alive even if the answer arrives after
// this function returns; any answer but Yes drops it unrun.
void confirmWarning(const QString& question, std::function<void()> yes) {
    beep(BeepKind::Warning);
    messageBox()(question, MessageKind::Question,
                 [yes = std::move(yes)](QMessageBox::StandardButton answer) {
                     if (answer == QMessageBox::Yes)
                         yes();
                 });
}

}  // namespace fudena
