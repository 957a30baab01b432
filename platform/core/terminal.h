// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

namespace fudena {

// Makes standard output and standard error reach the terminal the program was started from, for
// --help and --version. A Windows GUI program starts with neither, even from a console window;
// it borrows its parent's console. Output that was redirected (a file, a pipe) is left as it is.
// Nothing to do on POSIX systems.
void useParentTerminal();

}  // namespace fudena
