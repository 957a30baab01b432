#pragma once

class QWidget;

namespace fudena {

// The About command: shows the about dialog modally over `mainWindow`.
void runAboutDialog(QWidget* mainWindow);

}  // namespace fudena
