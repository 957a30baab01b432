// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "export/saveformat.h"

#include "export/bmpwriter.h"
#include "export/tjpegimage.h"
#include "platform/core/platformerror.h"
#include "platform/core/wholefile.h"

namespace fudena {

namespace {

// The picture's file, whose failures are said in the save command's words.
class PictureFile {
public:
    explicit PictureFile(const QString& fileName) : m_file(fileName) {
        if (!m_file.isOpen())
            throw PlatformError(QStringLiteral("ファイル %1 を作成できません").arg(fileName));
    }
    QIODevice& device() { return m_file.device(); }
    bool writeGathered(std::span<const QByteArrayView> blocks) {
        return m_file.writeGathered(blocks);
    }
    // `written`: whether the encoder got all of its bytes into the device.
    void finish(bool written) {
        if (!written || !m_file.commit())
            throw PlatformError(QStringLiteral("ストリームへの書き込みエラー"));
    }

private:
    WholeFile m_file;
};

void saveBmp(const QImage& page, int, const QString& fileName) {
    PictureFile file(fileName);
    const BmpFile bmp(page);
    file.finish(bmp.fits() && file.writeGathered(bmp.blocks()));
}

void saveJpeg(const QImage& page, int jpegQuality, const QString& fileName) {
    TJPEGImage jpeg;
    jpeg.assign(page);
    jpeg.setCompressionQuality(jpegQuality & 0xFF);
    jpeg.compress();
    PictureFile file(fileName);
    file.finish(jpeg.saveToStream(file.device()));
}

constexpr std::array<SaveFormat, 2> kFormats{{
    {kSaveBmp,
     u"ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*",
     u".bmp",
     {u".BMP", nullptr},
     saveBmp},
    {kSaveJpeg,
     u"JPEGファイル(*.jpg;*.jpeg)|*.JPG;*.JPEG|すべてのファイル(*.*)|*.*",
     u".jpg",
     {u".JPG", u".JPEG"},
     saveJpeg},
}};

// From the last dot to the end, unless a folder separator follows the dot: then the dot belongs
// to a folder name and the file itself has no extension.
QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || name.indexOf(u'/', dot) >= 0) {
        return {};
    }
    return name.mid(dot);
}

bool fits(const SaveFormat& format, const QString& extension) {
    for (const char16_t* fitting : format.fitting) {
        if (fitting != nullptr &&
            extension.compare(QStringView(fitting), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

const SaveFormat* saveFormat(int saveFType) {
    for (const SaveFormat& format : kFormats) {
        if (format.number == saveFType)
            return &format;
    }
    return nullptr;
}

QString withSaveExtension(const QString& name, int saveFType) {
    const SaveFormat* format = saveFormat(saveFType);
    if (format == nullptr || fits(*format, extensionOf(name)))
        return name;
    return name + QStringView(format->extension).toString();
}

QString saveFilter(int saveFType) {
    const SaveFormat* format = saveFormat(saveFType);
    return format != nullptr ? QStringView(format->filter).toString() : QString();
}

void saveImage(const QImage& page, int saveFType, int jpegQuality, const QString& fileName) {
    if (const SaveFormat* format = saveFormat(saveFType))
        format->save(page, jpegQuality, fileName);
}

}  // namespace fudena
