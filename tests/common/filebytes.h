// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// Files read and written whole, for every kind of test. A missing file reads as nothing rather
// than as empty bytes, so a check that a file is unchanged fails when the file is gone. Each
// kind's support header turns a failed write into its own framework's failure.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <optional>
#include <ostream>

namespace testfiles {

// A file's bytes; nothing when it cannot be read.
inline std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The file holds exactly these bytes afterwards; false when it could not be written.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace testfiles

// Bytes in a gtest failure as a quoted string with the unprintable bytes escaped, rather than
// as a list of characters; a long one cut after its first 200 bytes, with its size. A missing
// file (an empty optional) shows as "(nullopt)".
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    static const char kHex[] = "0123456789abcdef";
    constexpr qsizetype kShown = 200;
    *out << '"';
    for (const char c : bytes.first(std::min(bytes.size(), kShown))) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            *out << '\\' << c;
        else if (c == '\r')
            *out << "\\r";
        else if (c == '\n')
            *out << "\\n";
        else if (byte < 0x20 || byte >= 0x7f)
            *out << "\\x" << kHex[byte >> 4] << kHex[byte & 0xf];
        else
            *out << c;
    }
    *out << '"';
    if (bytes.size() > kShown)
        *out << "... (" << bytes.size() << " bytes)";
}
