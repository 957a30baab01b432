#include "platform/core/settingspath.h"

#include <QByteArray>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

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

SettingsLocation settingsLocationFor(const QString& executablePath, bool folderWritable,
                                     const QString& configHome) {
    const QString beside = settingsPathFor(executablePath);
    if (folderWritable || executablePath.isEmpty()) {
        return {beside, QString()};
    }
    return {configHome + QStringLiteral("/fudena/fudena.ini"), beside};
}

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
    const QByteArray folder = QFile::encodeName(slash > 0 ? exe.first(slash) : QStringLiteral("/"));
    // Creating a file needs both rights on the folder. access() asks with the real user's
    // rights, which for this program are the effective ones too.
    const bool writable = !exe.isEmpty() && ::access(folder.constData(), W_OK | X_OK) == 0;
    if (writable) {
        return settingsLocationFor(exe, true, QString());
    }
    QString home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        home = QFile::decodeName(entry->pw_dir);
    }
    return settingsLocationFor(exe, false,
                               configHomeFor(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"), home));
}

QString settingsPath() {
    return settingsLocation().file;
}

}  // namespace fudena
