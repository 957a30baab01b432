// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace fudena {

// What the command line asks for. The program takes no arguments of its own besides --help and
// --version; Qt's standard options (-platform, -display, -style, -session, ...) pass through to
// the application object, which takes them off the list itself.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text;  // for Help, Version and Error: what to print, ending in a new line
};

// `arguments` as main() got them, the program's name first. Needs no application object, so
// --help and --version work without a display.
CommandLine parseCommandLine(const QStringList& arguments, const QString& version);

}  // namespace fudena
