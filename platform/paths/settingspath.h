// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include "platform/paths/copykind.h"

namespace fudena {

// The settings file for an executable: its path with the extension (the text from the last "."
// of the file name) replaced by ".ini", or ".ini" appended when the name has no dot. A dot in a
// folder name never counts.
QString settingsPathFor(const QString& executablePath);

// Where the settings live. A portable copy keeps them beside its executable. An installed copy
// never writes beside itself, whoever runs it: each user gets a copy of their own, and until it
// exists the file an administrator placed in the system's config folders supplies the values.
struct SettingsLocation {
    QString file;      // read once it exists, and always the one written
    QString defaults;  // read while `file` does not exist; empty for a portable copy
};

// The user's folder for settings under the XDG base directory rule: $XDG_CONFIG_HOME when it
// holds an absolute path, else $HOME/.config. `home` is used when $HOME says nothing.
QString configHomeFor(const QByteArray& xdgConfigHome, const QByteArray& homeVariable,
                      const QString& home);

// The system's config folders under the same rule: the absolute entries of $XDG_CONFIG_DIRS in
// their order of precedence, /etc/xdg when it names none.
QStringList configDirsFor(const QByteArray& xdgConfigDirs);

// The administrator's settings: fudena/fudena.ini in the first of `configDirs` that holds one;
// when none does, the path in the first folder, which reads as empty.
QString systemDefaultsIn(const QStringList& configDirs);

// The rule above for one executable.
SettingsLocation settingsLocationFor(const QString& executablePath, CopyKind kind,
                                     const QString& configHome, const QString& systemDefaults);

}  // namespace fudena
