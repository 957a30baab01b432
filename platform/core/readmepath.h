#pragma once

#include <QString>

namespace fudena {

// The user guide the Readme command opens: "readme.txt" in the current folder when there is one
// there; else the copy beside the executable (a build, or a program unpacked into a folder); else
// the one installed with the program, in the documentation folder. Empty when none exists.
// A folder of that name is no guide.
QString findReadme(const QString& currentDir, const QString& executableDir);

// Where the guide is installed, relative to the folder the executable is installed in.
QString installedReadmeFromExecutableDir();

}  // namespace fudena
