#include "platform/core/settingspath.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <QDir>

#include <windows.h>
// after windows.h, which it builds on
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace fudena {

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
        const QString candidate = dir + QStringLiteral("/fudena/fudena.ini");
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    // None: the first folder's, which reads as empty. A store with a file of defaults, even a
    // missing one, is a user's copy, whose folder its first write makes.
    return configDirs.isEmpty() ? QString()
                                : configDirs.first() + QStringLiteral("/fudena/fudena.ini");
}

SettingsLocation settingsLocationFor(const QString& executablePath, CopyKind kind,
                                     const QString& configHome, const QString& systemDefaults) {
    if (kind == CopyKind::Portable || executablePath.isEmpty()) {
        return {settingsPathFor(executablePath), QString()};
    }
    return {configHome + QStringLiteral("/fudena/fudena.ini"), systemDefaults};
}

#ifdef _WIN32

QString executablePath() {
    // The wide-character call: a folder with a Japanese name comes back whole.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0) {
            return {};
        }
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return QDir::fromNativeSeparators(QString::fromStdWString(buffer));
}

namespace {

// A folder the shell knows: the variable the session sets for it, else the shell's own answer.
QString knownFolder(const char* variable, const KNOWNFOLDERID& id) {
    QString folder = qEnvironmentVariable(variable);
    if (folder.isEmpty()) {
        PWSTR known = nullptr;
        if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &known)))
            folder = QString::fromWCharArray(known);
        ::CoTaskMemFree(known);
    }
    folder = QDir::fromNativeSeparators(folder);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

}  // namespace

SettingsLocation settingsLocation() {
    const QString exe = executablePath();
    const qsizetype slash = exe.lastIndexOf(u'/');
    const QString folder = slash > 0 ? exe.first(slash) : QString();
    // An installed copy (in Program Files, which users may not write) keeps each user's
    // settings where Windows keeps them: the user's roaming application data, in place of the
    // XDG config folder. An administrator's defaults lie in ProgramData, in place of /etc/xdg.
    return settingsLocationFor(
        exe, copyKindOf(folder), knownFolder("APPDATA", FOLDERID_RoamingAppData),
        systemDefaultsIn({knownFolder("ProgramData", FOLDERID_ProgramData)}));
}

#else

QString executablePath() {
    // /proc/self/exe rather than argv[0]: it is the full path whatever the program was started
    // as, and needs no application object.
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            return {};
        }
        if (n < buffer.size()) {
            buffer.truncate(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return QFile::decodeName(buffer);
}

SettingsLocation settingsLocation() {
    const QString exe = executablePath();
    const qsizetype slash = exe.lastIndexOf(u'/');
    const QString folder = exe.isEmpty() ? QString()
                           : slash > 0   ? exe.first(slash)
                                         : QStringLiteral("/");
    const CopyKind kind = copyKindOf(folder);
    if (kind == CopyKind::Portable) {
        return settingsLocationFor(exe, kind, QString(), QString());
    }
    QString home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        home = QFile::decodeName(entry->pw_dir);
    }
    return settingsLocationFor(exe, kind,
                               configHomeFor(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"), home),
                               systemDefaultsIn(configDirsFor(qgetenv("XDG_CONFIG_DIRS"))));
}

#endif

QString settingsPath() {
    return settingsLocation().file;
}

}  // namespace fudena
