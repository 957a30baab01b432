// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// Windows ends a session only through the session manager's request (WM_QUERYENDSESSION, which
// Qt turns into commitDataRequest): there are no signals to catch, and a GUI program has no
// terminal whose Ctrl+C could reach it.
#include "platform/widgets/sessionend.h"

namespace fudena {

void SessionEnd::catchSignals() {}

void SessionEnd::watchSignals() {}

SessionEnd::~SessionEnd() = default;

void SessionEnd::signalled() {}

}  // namespace fudena
