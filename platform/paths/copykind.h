// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace fudena {

// Where a copy of the program keeps its files depends on how it got where it is, and that is
// decided here alone.
//
// A portable copy runs from a folder of its own (its build folder, a folder it was unpacked
// into): its settings file sits beside the executable and its guide is looked for in the
// current folder, then beside the executable.
//
// An installed copy sits in an install layout (the data folder `../share/fudena` beside its
// `bin`), beside the mark a Windows installer left (a per-user install lands in a folder its user
// can write; a per-machine one in a folder that Wine, or an administrator's elevated prompt,
// lets the program write), or in a folder its user cannot write: each user's settings live
// under the XDG config folder (on Windows the roaming application data), root's too, and the
// guide is the one installed with the program.
enum class CopyKind { Portable, Installed };

// The rule itself, from what the file system says about the executable's folder.
CopyKind copyKindFor(bool dataDirExists, bool installerMarkBeside, bool folderWritable);

// The file names the Windows installers leave beside the program: the per-user installer's
// uninstaller and the per-machine MSI's mark.
QStringList installerMarks();

// The installed data folder as a path from the executable's folder ("../share/fudena" for the
// usual layout), fixed by the build so a program installed under any prefix finds its own.
QString dataDirFromExecutableDir();

// The data folder of an executable in `executableDir` if it were installed.
QString dataDirFor(const QString& executableDir);

// The kind of the copy whose executable lies in `executableDir`, asked of the file system with
// the rights of the user running the program. An empty folder (the system cannot tell where the
// executable is) makes a portable copy.
CopyKind copyKindOf(const QString& executableDir);

}  // namespace fudena
