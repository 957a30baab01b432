// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/paths/apppaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#if defined(_WIN32)
#include <windows.h>
// after windows.h, which it builds on
#include <shlobj.h>
#elif defined(__EMSCRIPTEN__)
#include "platform/core/pagefiles.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace fudena {
namespace {

#if defined(_WIN32)

QString askExecutablePath() {
    // The wide-character call: a folder with a Japanese name comes back whole.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return QDir::fromNativeSeparators(QString::fromStdWString(buffer));
}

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

// Windows keeps each user's settings in the roaming application data, in place of the XDG
// config folder, and an administrator's defaults in ProgramData, in place of /etc/xdg.
ConfigFolders configFolders() {
    return {knownFolder("APPDATA", FOLDERID_RoamingAppData),
            systemDefaultsIn({knownFolder("ProgramData", FOLDERID_ProgramData)})};
}

#elif defined(__EMSCRIPTEN__)

// The page loads the program from fudena.wasm beside it; the name gives the error boxes their
// title, as an executable's does.
QString askExecutablePath() {
    return QStringLiteral("/fudena.wasm");
}

#else

QString askExecutablePath() {
    // /proc/self/exe rather than argv[0]: it is the full path whatever the program was started
    // as, and needs no application object.
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), size_t(buffer.size()));
        if (n < 0)
            return {};
        if (n < buffer.size()) {
            buffer.truncate(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return QFile::decodeName(buffer);
}

ConfigFolders configFolders() {
    QString home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir)
        home = QFile::decodeName(entry->pw_dir);
    return {configHomeFor(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"), home),
            systemDefaultsIn(configDirsFor(qgetenv("XDG_CONFIG_DIRS")))};
}

#endif

}  // namespace

const QString& executablePath() {
    static const QString path = askExecutablePath();
    return path;
}

AppPaths appPathsFor(const QString& executable, const QString& currentDir,
                     const ConfigFolders& folders) {
    AppPaths paths;
    const qsizetype slash = executable.lastIndexOf(u'/');
    paths.executableDir = slash > 0    ? executable.first(slash)
                          : slash == 0 ? QStringLiteral("/")
                                       : QString();
    paths.kind = copyKindOf(paths.executableDir);
    paths.settings =
        settingsLocationFor(executable, paths.kind, folders.configHome, folders.systemDefaults);
    paths.guide = readmeFor(paths.kind, currentDir, paths.executableDir);
    return paths;
}

#ifdef __EMSCRIPTEN__
// In the browser the program is an installed copy whose files the page keeps (pagefiles.h): the
// settings file below the kept folder, as below an installed copy's config folder, with the
// administrator's defaults in /etc/xdg, where the page puts the fudena.ini that a school's
// server holds beside it; and the guide beside the page, which the shell opens in a new tab.
AppPaths findAppPaths() {
    pagefiles::restoreKeptFiles();
    AppPaths paths;
    paths.kind = CopyKind::Installed;
    paths.settings = settingsLocationFor(executablePath(), paths.kind, pagefiles::keptFolder(),
                                         systemDefaultsIn(configDirsFor({})));
    paths.guide = {QStringLiteral("readme.txt"), true};
    return paths;
}
#else
AppPaths findAppPaths() {
    return appPathsFor(executablePath(), QDir::currentPath(), configFolders());
}
#endif

}  // namespace fudena
