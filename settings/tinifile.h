// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "settings/profilefile.h"

namespace fudena {

// A settings store bound to one profile file, for one settings operation: its reads read the
// file once, at the first read, and take every value from those bytes; its writes gather in
// memory and reach the file together at updateFile(), in one replacement. Each operation makes
// a store of its own, so it sees the file as it is then, another program's changes included.
//
// A store may also name a file of defaults, read in place of its own file while that does not
// exist. The first update then starts the file as a copy of the defaults, creating its folder,
// so a value that was only in the defaults is not lost once the store's own file exists.
class TIniFile {
public:
    // Touches no file; a missing file simply reads as empty.
    explicit TIniFile(QString fileName, QString defaults = QString())
        : m_fileName(std::move(fileName)), m_defaults(std::move(defaults)) {}

    // Never fails: a missing file, section or key, or text that is no integer, gives the default.
    // Values written to this store and not yet in the file read as written.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Read as an integer with default 1 or 0; any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Gathered as decimal text, and as "1" or "0"; nothing reaches the file before updateFile().
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Writes what was gathered, in the order it was written, with the bytes that writing each
    // key in turn would give; nothing gathered: no file touched. A refused write throws
    // PlatformError and leaves the file as it was, and the values stay gathered.
    void updateFile();

private:
    bool readsDefaults() const;
    const QByteArray& contents() const;
    void writeString(const QString& section, const QString& key, const QByteArray& value);

    QString m_fileName;
    QString m_defaults;
    mutable std::optional<QByteArray> m_contents;  // as read, with the gathered writes applied
    std::vector<ProfileFile::Entry> m_writes;
};

}  // namespace fudena
