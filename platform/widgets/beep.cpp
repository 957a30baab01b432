// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/beep.h"

#include <QApplication>

namespace fudena {

Replaceable<void(BeepKind)>& beeper() {
    // The desktop has one bell; both kinds ring it.
    static Replaceable<void(BeepKind)> seam([](BeepKind) { QApplication::beep(); });
    return seam;
}

void beep(BeepKind kind) {
    beeper()(kind);
}

}  // namespace fudena
