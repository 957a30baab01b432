// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// A desktop's modal dialogs: a nested loop of the dialog's own.
#include "platform/widgets/modal.h"

namespace fudena {

void showModal(std::unique_ptr<QDialog> dialog, ModalDone done) {
    const int result = dialog->exec();
    if (done)
        done(*dialog, result);
}

}  // namespace fudena
