#pragma once

// Files read and written whole, for the unit tests that work on real files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace unit {

// A file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
}

}  // namespace unit
