// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace fudena {

// Adds to QDialog: one way to show a modal dialog and hear its answer, on a desktop and in the
// browser alike, where no nested event loop can run.
//
// Shows the dialog over its owner, which takes no input meanwhile, hands `done` the dialog and
// its result (QDialog::Accepted, Rejected or the code given to done()), and then destroys it. On a
// desktop the dialog is modal and runs its own loop: `done` has run when this returns. In the
// browser it is window-modal (QDialog::open()) and `done` runs when it closes, after this has
// returned; an error raised in `done` is reported there, as a handler's is. Ticks and repaints go
// on either way.
using ModalDone = std::function<void(QDialog& dialog, int result)>;
void showModal(std::unique_ptr<QDialog> dialog, ModalDone done = {});

// The same for a dialog of a known class.
template <typename Dialog>
void showModal(std::unique_ptr<Dialog> dialog, std::function<void(Dialog&, int)> done) {
    showModal(std::unique_ptr<QDialog>(std::move(dialog)),
              [done = std::move(done)](QDialog& shown, int result) {
                  if (done)
                      done(static_cast<Dialog&>(shown), result);
              });
}

}  // namespace fudena
