// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QScopeGuard>

class QDialog;
class QLabel;

namespace fudena {

// A fixed frame with the close box only, as every dialog of the program has.
void setDialogFrame(QDialog& dialog);

// A stand-in face is wider than the one the forms are measured for: a label that would run past
// `room` (under the control beside it) moves left just enough, never past the dialog's edge.
void keepLabelWithin(QLabel& label, int room);

// Shows the dialog modally with `current` pointing at it while it is shown, and cleared on every
// way out, an exception from the modal loop included.
template <typename Dialog>
void execAsCurrent(Dialog& dialog, Dialog*& current) {
    current = &dialog;
    const auto forget = qScopeGuard([&current] { current = nullptr; });
    dialog.exec();
}

}  // namespace fudena
