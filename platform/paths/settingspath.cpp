// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/paths/settingspath.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace fudena {
namespace {

// An installed copy's settings file, below a config folder: the user's or the administrator's.
QString settingsFileIn(const QString& configFolder) {
    return configFolder + QStringLiteral("/fudena/fudena.ini");
}

}  // namespace

QString settingsPathFor(const QString& executablePath) {
    const qsizetype slash = executablePath.lastIndexOf(u'/');
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    if (dot > slash) {
        return executablePath.first(dot) + QStringLiteral(".ini");
    }
    return executablePath + QStringLiteral(".ini");
}

QString configHomeFor(const QByteArray& xdgConfigHome, const QByteArray& homeVariable,
                      const QString& home) {
    // The base directory rule: an empty or relative value counts as unset.
    if (xdgConfigHome.startsWith('/')) {
        return QFile::decodeName(xdgConfigHome);
    }
    QString base = homeVariable.isEmpty() ? home : QFile::decodeName(homeVariable);
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + QStringLiteral("/.config");
}

QStringList configDirsFor(const QByteArray& xdgConfigDirs) {
    QStringList dirs;
    for (const QByteArray& entry : xdgConfigDirs.split(':')) {
        // Relative entries are invalid under the rule and ignored.
        if (entry.startsWith('/')) {
            dirs << QFile::decodeName(entry);
        }
    }
    if (dirs.isEmpty()) {
        dirs << QStringLiteral("/etc/xdg");
    }
    return dirs;
}

QString systemDefaultsIn(const QStringList& configDirs) {
    for (const QString& dir : configDirs) {
        const QString candidate = settingsFileIn(dir);
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    // None: the first folder's, which reads as empty. A store with a file of defaults, even a
    // missing one, is a user's copy, whose folder its first write makes.
    return configDirs.isEmpty() ? QString() : settingsFileIn(configDirs.first());
}

SettingsLocation settingsLocationFor(const QString& executablePath, CopyKind kind,
                                     const QString& configHome, const QString& systemDefaults) {
    if (kind == CopyKind::Portable || executablePath.isEmpty()) {
        return {settingsPathFor(executablePath), QString()};
    }
    return {settingsFileIn(configHome), systemDefaults};
}

}  // namespace fudena
