// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "platform/paths/copykind.h"
#include "platform/paths/readmepath.h"
#include "platform/paths/settingspath.h"

namespace fudena {

// Where the running program's files are. Worked out once, at start-up, and handed to whatever
// opens one of them: the kind of copy asks the file system (on Windows by creating a file in
// the program's folder), and the answer must not change while the program runs.
struct AppPaths {
    QString executableDir;  // empty when the system cannot tell where the executable is
    CopyKind kind = CopyKind::Portable;
    SettingsLocation settings;
    Readme guide;
};

// The folders an installed copy's settings live in, from the user's environment.
struct ConfigFolders {
    QString configHome;      // the user's: fudena/fudena.ini below it is their copy
    QString systemDefaults;  // the administrator's file of defaults
};

// The paths of the copy whose executable is `executable`, started in `currentDir`. The file
// system is asked once what kind of copy it is; `folders` serve an installed one.
AppPaths appPathsFor(const QString& executable, const QString& currentDir,
                     const ConfigFolders& folders);

// The running program's paths, from its executable, its current folder and its environment.
AppPaths findAppPaths();

// The full path of the running executable, or empty if the system cannot tell. It cannot
// change while the program runs, so it is asked of the system once.
const QString& executablePath();

}  // namespace fudena
