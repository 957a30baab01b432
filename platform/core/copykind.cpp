#include "platform/core/copykind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace fudena {

CopyKind copyKindFor(bool dataDirExists, bool folderWritable) {
    return dataDirExists || !folderWritable ? CopyKind::Installed : CopyKind::Portable;
}

QString dataDirFromExecutableDir() {
    return QStringLiteral(FUDENA_DATA_FROM_BINDIR);
}

QString dataDirFor(const QString& executableDir) {
    return QDir::cleanPath(executableDir + u'/' + dataDirFromExecutableDir());
}

CopyKind copyKindOf(const QString& executableDir) {
    if (executableDir.isEmpty())
        return CopyKind::Portable;
    // Creating a file needs both rights on the folder. access() asks with the real user's
    // rights, which for this program are the effective ones too; root may write /usr/bin, which
    // is why the layout is looked at first.
    const bool writable = ::access(QFile::encodeName(executableDir).constData(), W_OK | X_OK) == 0;
    return copyKindFor(QFileInfo(dataDirFor(executableDir)).isDir(), writable);
}

}  // namespace fudena
