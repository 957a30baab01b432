// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QLabel>
#include <algorithm>

namespace fudena {

// Holds the window flags and the label shift that the dialogs share.
void setDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void keepLabelWithin(QLabel& label, int room) {
    // With room 100, a label 60 wide at x 50 moves to 40.
    if (label.x() + label.width() > room)
        label.move(std::max(0, room - label.width()), label.y());
}

}  // namespace fudena
