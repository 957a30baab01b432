#pragma once

#include <QString>
#include <utility>

namespace fudena {

// A settings store bound to one profile file. It keeps nothing of the file between calls: every
// read and write opens the file, does its work and closes it again, so what was written is on
// disk when the call returns and another program's changes are seen by the next read.
//
// A store may also name a file of defaults, read in place of its own file while that does not
// exist. The first write then starts the file as a copy of the defaults, creating its folder,
// so a value that was only in the defaults is not lost once the store's own file exists.
class TIniFile {
public:
    // Touches no file; a missing file simply reads as empty.
    explicit TIniFile(QString fileName, QString defaults = QString())
        : m_fileName(std::move(fileName)), m_defaults(std::move(defaults)) {}

    const QString& fileName() const { return m_fileName; }
    const QString& defaultsFileName() const { return m_defaults; }

    // Never fails: a missing file, section or key, or text that is no integer, gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Read as an integer with default 1 or 0; any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Written as decimal text, and as "1" or "0". A refused write throws PlatformError.
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

private:
    QString readPath() const;
    void writeString(const QString& section, const QString& key, const QByteArray& value);

    QString m_fileName;
    QString m_defaults;
};

}  // namespace fudena
