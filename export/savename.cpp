#include "export/savename.h"

#include "export/savetype.h"

namespace fudena {

namespace {

// From the last dot to the end, unless a folder separator follows the dot: then the dot belongs
// to a folder name and the file itself has no extension.
QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || name.indexOf(u'/', dot) >= 0) {
        return {};
    }
    return name.mid(dot);
}

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString withSaveExtension(const QString& name, int saveFType) {
    const QString extension = extensionOf(name);
    switch (saveFType) {
        case kSaveBmp:
            return sameText(extension, QStringLiteral(".BMP")) ? name
                                                               : name + QStringLiteral(".bmp");
        case kSaveJpeg:
            return sameText(extension, QStringLiteral(".JPG")) ||
                           sameText(extension, QStringLiteral(".JPEG"))
                       ? name
                       : name + QStringLiteral(".jpg");
        default:
            return name;
    }
}

QString saveFilter(int saveFType) {
    switch (saveFType) {
        case kSaveBmp:
            return QStringLiteral("ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*");
        case kSaveJpeg:
            return QStringLiteral(
                "JPEGファイル(*.jpg;*.jpeg)|*.JPG;*.JPEG|すべてのファイル(*.*)|*.*");
        default:
            return {};
    }
}

}  // namespace fudena
