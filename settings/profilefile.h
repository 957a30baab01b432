// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>

namespace fudena {

// One value of a Windows private profile ("INI") file, read or written the way the Windows
// profile functions do it rather than the way a generic INI library would: names match
// without regard to ASCII case, the first matching section and within it the first matching key
// win, and a write changes only the line it must and keeps every other byte of the file.
//
// Blanks are spaces, tabs and vertical tabs, dropped around names and values alike. A line
// that starts with "[" names a section whether or not its "]" follows: "[Win  " is "Win", as
// Windows reads it.
//
// Contents are handled as bytes. Line ends may be CR LF, LF or CR; lines added by a write end in
// CR LF. Every function runs in time linear in the file's size and accepts any bytes at all.
class ProfileFile {
public:
    // One key's new value, for writeStrings().
    struct Entry {
        QByteArray section;
        QByteArray key;
        QByteArray value;
    };

    // The whole file, for findValue(); nullopt when it is missing, unreadable or no regular file.
    static std::optional<QByteArray> readContents(const QString& path);

    // Sets each entry's key in its section to its value in turn, creating the key, the section
    // or the file as needed, with one read and one replacement of the file: either all of them
    // reach it or none does. A file that does not exist yet starts as `startingContents`. No
    // entries: no file touched. The file is replaced as a whole through a temporary file in its
    // folder, so it is never left half written. Throws PlatformError ("<path> に書き込めません")
    // when the write is refused, including for an existing file whose owner-write permission is
    // off (the read-only mark).
    static void writeStrings(const QString& path, std::span<const Entry> entries,
                             QByteArrayView startingContents = {});
    // Only what can be read back is stored: names must be non-empty, without blanks at their
    // ends, not start with ";" or "[", and hold no CR, LF or NUL, nor "=" (key) or "]"
    // (section); the value holds no CR, LF or NUL. Anything else throws std::invalid_argument,
    // here and in writeStrings() before the file is touched.
    static void checkStorable(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // The value of key in section, with surrounding blanks and then one pair of matching quotes
    // dropped; nullopt when the section or the key is missing.
    static std::optional<QByteArray> findValue(QByteArrayView contents, QByteArrayView section,
                                               QByteArrayView key);
    // The contents with key in section set to value, as writeStrings() changes them; checking
    // the arguments is left to the caller.
    static QByteArray withValue(QByteArrayView contents, QByteArrayView section, QByteArrayView key,
                                QByteArrayView value);
};

}  // namespace fudena
