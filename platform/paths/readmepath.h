// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "platform/paths/copykind.h"

namespace fudena {

// The user guide the Readme command opens; empty when there is none. A folder of that name is
// no guide.
//
// A portable copy opens "readme.txt" in the current folder when there is one there, else the
// one beside its executable. An installed copy opens the guide installed with it in its data
// folder, never one that happens to lie in the folder it was started from (a menu starts it in
// the user's home); in a folder of its own that the user cannot write, that is the one beside
// the executable.
QString findReadme(CopyKind kind, const QString& currentDir, const QString& executableDir);

// The guide as the Readme command needs it: while there is none, `path` is where a portable
// copy would look first, and `found` is false.
struct Readme {
    QString path;
    bool found = false;
};
Readme readmeFor(CopyKind kind, const QString& currentDir, const QString& executableDir);

}  // namespace fudena
