#pragma once

#include <QString>

namespace fudena {

// The settings file for an executable: its path with the extension (the text from the last "."
// of the file name) replaced by ".ini", or ".ini" appended when the name has no dot. A dot in a
// folder name never counts.
QString settingsPathFor(const QString& executablePath);

// The settings file of the running program, from its executable's full path. Worked out afresh
// on every call; empty if the system cannot tell where the executable is.
QString settingsPath();

}  // namespace fudena
