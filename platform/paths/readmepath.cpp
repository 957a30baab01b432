#include "platform/paths/readmepath.h"

#include <QDir>
#include <QFileInfo>

namespace fudena {

QString findReadme(CopyKind kind, const QString& currentDir, const QString& executableDir) {
    const QString name = QStringLiteral("readme.txt");
    QStringList candidates;
    if (kind == CopyKind::Portable) {
        candidates << QDir(currentDir).filePath(name);
        if (!executableDir.isEmpty())
            candidates << QDir(executableDir).filePath(name);
    } else if (!executableDir.isEmpty()) {
        const QString data = dataDirFor(executableDir);
        candidates << QDir(QFileInfo(data).isDir() ? data : executableDir).filePath(name);
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

Readme readmeFor(CopyKind kind, const QString& currentDir, const QString& executableDir) {
    const QString found = findReadme(kind, currentDir, executableDir);
    if (!found.isEmpty())
        return {found, true};
    return {QDir(currentDir).filePath(QStringLiteral("readme.txt")), false};
}

}  // namespace fudena
