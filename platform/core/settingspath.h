#pragma once

#include <QString>

namespace fudena {

// The settings file for an executable: its path with the extension (the text from the last "."
// of the file name) replaced by ".ini", or ".ini" appended when the name has no dot. A dot in a
// folder name never counts.
QString settingsPathFor(const QString& executablePath);

// Where the settings live. A program run from a folder its user may write keeps them beside the
// executable. Installed for all users, the folder is not the user's to write, so each user gets
// a copy of their own; until it exists, the file an administrator may have placed beside the
// executable supplies the values.
struct SettingsLocation {
    QString file;      // read once it exists, and always the one written
    QString defaults;  // read while `file` does not exist; empty when `file` is beside the program
};

// The user's folder for settings under the XDG base directory rule: $XDG_CONFIG_HOME when it
// holds an absolute path, else $HOME/.config. `home` is used when $HOME says nothing.
QString configHomeFor(const QByteArray& xdgConfigHome, const QByteArray& homeVariable,
                      const QString& home);

// The rule above, for an executable whose folder is or is not writable by the user.
SettingsLocation settingsLocationFor(const QString& executablePath, bool folderWritable,
                                     const QString& configHome);

// The settings location of the running program, worked out afresh on every call from its
// executable's full path, the rights of the user running it and the environment. Its file is
// empty if the system cannot tell where the executable is.
SettingsLocation settingsLocation();

// The file the running program writes its settings to: settingsLocation().file.
QString settingsPath();

// The full path of the running executable, or empty if the system cannot tell.
QString executablePath();

}  // namespace fudena
