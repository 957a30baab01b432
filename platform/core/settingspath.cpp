#include "platform/core/settingspath.h"

#include <QByteArray>
#include <QFile>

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

QString settingsPath() {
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
    return settingsPathFor(QFile::decodeName(buffer));
}

}  // namespace fudena
