// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace fudena {

// Creates the missing folders of a path, private to the user as the XDG base directory rule
// asks (QDir::mkpath makes them with the umask's mode). On Windows a folder takes its access
// list from the folder it is made in: under the user's profile it is the user's own. Failures
// are left for the write that follows to report.
void makePrivateFolders(const QString& folder);

}  // namespace fudena
