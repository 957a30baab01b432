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

}  // namespace fudena
