// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The browser's modal dialogs. A nested loop cannot run in a page (Qt ends the program when one
// is started without Emscripten's asyncify, and with asyncify the page froze), so the dialog is
// opened window-modal and its answer comes back through `finished`, from the page's one loop.
#include "platform/widgets/errorreport.h"
#include "platform/widgets/modal.h"

namespace fudena {

void showModal(std::unique_ptr<QDialog> dialog, ModalDone done) {
    QDialog* shown = dialog.release();
    // The dialog goes once its answer is handed on, as it does on a desktop.
    QObject::connect(
        shown, &QDialog::finished, shown,
        [shown, done = std::move(done)](int result) {
            // The page has no window manager to give the owner back the keyboard.
            if (QWidget* owner = shown->parentWidget())
                owner->window()->activateWindow();
            if (done)
                guarded([&] { done(*shown, result); });
            shown->deleteLater();
        },
        Qt::SingleShotConnection);
    shown->open();
}

}  // namespace fudena
