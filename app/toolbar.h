// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

class QToolBar;

namespace fudena {

// Gives the main window's tool bar its look (29 pixels high, an edge line along its
// top, raised 23 x 22 buttons, 8-pixel separators) and its buttons the names the program knows
// them by; for screen readers, Qt's button for what does not fit gets a name and the separators
// the separator role. Each button shows the same action as its menu item, so the two are one
// command.
void composeToolBar(QToolBar& toolBar);

}  // namespace fudena
