#pragma once

// Files read and written whole, for every kind of test; each kind's support header turns a
// failed write into its own framework's failure.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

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
