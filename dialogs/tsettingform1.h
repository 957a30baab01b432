#pragma once

class QWidget;

namespace fudena {

// The Preferences command: shows the settings dialog modally over `mainWindow`. OK stores the
// chosen format and quality in the settings file and in the two fields given; Set applies the
// entered size to the main window at once.
void runSettingDialog(QWidget* mainWindow, int& saveFType, int& jpegQuality);

}  // namespace fudena
