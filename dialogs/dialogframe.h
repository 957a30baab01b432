// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>

#include "platform/widgets/modal.h"

class QDialog;
class QLabel;

namespace fudena {

// A fixed frame with the close box only, as every dialog of the program has.
void setDialogFrame(QDialog& dialog);

// A stand-in face is wider than the one the forms are measured for: a label that would run past
// `room` (under the control beside it) moves left just enough, never past the dialog's edge.
void keepLabelWithin(QLabel& label, int room);

// Shows the dialog modally (showModal) with `current` pointing at it while it is shown, and
// cleared on every way out, an exception from the modal loop included, before `done` is told.
template <typename Dialog>
void showAsCurrent(std::unique_ptr<Dialog> dialog, Dialog*& current,
                   std::function<void(Dialog&, int)> done = {}) {
    current = dialog.get();
    try {
        showModal(std::move(dialog),
                  std::function<void(Dialog&, int)>(
                      [&current, done = std::move(done)](Dialog& shown, int result) {
                          current = nullptr;
                          if (done)
                              done(shown, result);
                      }));
    } catch (...) {
        current = nullptr;
        throw;
    }
}

}  // namespace fudena
