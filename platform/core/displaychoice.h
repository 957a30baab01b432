// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

namespace fudena {

// Picks the window system before the application object is made. Where the user has chosen none
// (no QT_QPA_PLATFORM, no -platform argument) and an X display answers, the program runs on X11,
// also in a Wayland session: only there can it read the pointer anywhere on the screen and place
// its own window. Otherwise Qt's own choice stands. May replace argv by a longer list that lives
// to the end of the program.
void chooseDisplay(int& argc, char**& argv);

// Whether the window system lets a program place its top-level windows and tell where they are.
// False on Wayland, where the compositor alone places windows.
bool windowSystemPlacesWindows();

// Ends the process at once with `status` on Wayland, and returns elsewhere. Called when the window
// is gone and everything is written, before the application object closes its connection to the
// window system: Qt 6.4's Wayland client can wait for ever in that close. Its two event threads
// share the connection's reads; one of them can leave with a read still announced, and the other
// then blocks for ever in the read the first never finishes, while the main thread waits for it.
// What the close would do the compositor does anyway when the connection drops.
void endBeforeWaylandTeardown(int status);

}  // namespace fudena
