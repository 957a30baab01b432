#include "platform/core/readmepath.h"

#include <QDir>
#include <QFileInfo>

namespace fudena {

QString installedReadmeFromExecutableDir() {
    // Fixed by the build from the install layout, so a program installed under any prefix (or
    // into a staging folder) finds its own guide.
    return QStringLiteral(FUDENA_README_FROM_BINDIR);
}

QString findReadme(const QString& currentDir, const QString& executableDir) {
    const QString name = QStringLiteral("readme.txt");
    QStringList candidates{QDir(currentDir).filePath(name)};
    if (!executableDir.isEmpty()) {
        candidates << QDir(executableDir).filePath(name)
                   << QDir::cleanPath(
                          QDir(executableDir).filePath(installedReadmeFromExecutableDir()));
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

}  // namespace fudena
