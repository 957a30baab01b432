// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

namespace fudena {

// A page compressed to JPEG (baseline JFIF through libjpeg) in memory, so that a failed
// compression never touches the file it was meant for: compress() first, then open the file.
class TJPEGImage {
public:
    // Keeps a copy of the picture; compressed data made before is dropped.
    void assign(const QImage& picture);

    // The quality handed to libjpeg as it is: 0 counts as 1, above 100 as 100.
    void setCompressionQuality(int quality);

    // Compresses the picture into memory. A picture without pixels gives empty data. A libjpeg
    // failure raises PlatformError "JPEG エラー #<libjpeg message number>" and keeps no data.
    void compress();
    const QByteArray& data() const { return m_data; }

    // Compresses if needed, then writes all the data into the device with one write; false
    // when the device took less.
    bool saveToStream(QIODevice& out);

private:
    QImage m_picture;
    int m_quality = 75;
    QByteArray m_data;
    bool m_compressed = false;
};

}  // namespace fudena
