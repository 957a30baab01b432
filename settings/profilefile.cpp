// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "settings/profilefile.h"

#include "platform/core/platformerror.h"
#include "platform/core/wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace fudena {

namespace {

constexpr QByteArrayView kNewLine = "\r\n";

// Windows drops vertical tabs with the blanks, around names and values alike.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

QByteArrayView trimmed(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the file: [begin, end) is its text, [end, next) its line end (empty on a last
// line that has none).
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

Line lineAt(QByteArrayView contents, qsizetype begin) {
    Line line{begin, begin, begin};
    while (line.end < contents.size() && !isLineEnd(contents[line.end])) {
        ++line.end;
    }
    line.next = line.end;
    if (line.next < contents.size()) {
        const bool crlf = contents[line.next] == '\r' && line.next + 1 < contents.size() &&
                          contents[line.next + 1] == '\n';
        line.next += crlf ? 2 : 1;
    }
    return line;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QByteArrayView name;   // section or key name, blanks dropped
    QByteArrayView value;  // key lines: everything after the first "="
};

ParsedLine parse(QByteArrayView text) {
    const QByteArrayView body = trimmed(text);
    if (body.isEmpty() || body.front() == ';') {
        return {};
    }
    if (body.front() == '[') {
        // Without its "]" the name runs to the line's end, as Windows reads "[Win  ".
        const qsizetype close = body.indexOf(']');
        const qsizetype end = close > 0 ? close : body.size();
        return {LineKind::Section, trimmed(body.sliced(1, end - 1)), {}};
    }
    const qsizetype equals = body.indexOf('=');
    if (equals < 0) {
        return {};
    }
    return {LineKind::Key, trimmed(body.first(equals)), body.sliced(equals + 1)};
}

// Where a key stands, or would go. The scan ends with the first matching section, since the
// profile functions never look past it: a key that exists only in a later section of the same
// name is not there for them, and a new key joins the first section.
struct Location {
    bool sectionFound = false;
    Line sectionHeader;
    bool keyFound = false;
    Line keyLine;
    QByteArrayView keyName;
    QByteArrayView rawValue;
    bool hasKeyLines = false;
    Line lastKeyLine;
};

Location locate(QByteArrayView contents, QByteArrayView section, QByteArrayView key) {
    Location where;
    for (qsizetype pos = 0; pos < contents.size();) {
        const Line line = lineAt(contents, pos);
        pos = line.next;
        const ParsedLine parsed = parse(contents.sliced(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Section) {
            if (where.sectionFound) {
                break;
            }
            if (sameName(parsed.name, section)) {
                where.sectionFound = true;
                where.sectionHeader = line;
            }
        } else if (parsed.kind == LineKind::Key && where.sectionFound) {
            if (sameName(parsed.name, key)) {
                where.keyFound = true;
                where.keyLine = line;
                where.keyName = parsed.name;
                where.rawValue = parsed.value;
                break;
            }
            where.hasKeyLines = true;
            where.lastKeyLine = line;
        }
    }
    return where;
}

QByteArray unquoted(QByteArrayView rawValue) {
    QByteArrayView value = trimmed(rawValue);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.sliced(1, value.size() - 2);
    }
    return value.toByteArray();
}

bool isStorableName(QByteArrayView name, char forbidden) {
    if (name.isEmpty() || isBlank(name.front()) || isBlank(name.back()) || name.front() == ';' ||
        name.front() == '[') {
        return false;
    }
    for (char c : name) {
        if (c == '\0' || isLineEnd(c) || c == forbidden) {
            return false;
        }
    }
    return true;
}

bool isStorableValue(QByteArrayView value) {
    for (char c : value) {
        if (c == '\0' || isLineEnd(c)) {
            return false;
        }
    }
    return true;
}

// ---- file access -------------------------------------------------------------------------

struct Refused {};

}  // namespace

std::optional<QByteArray> ProfileFile::findValue(QByteArrayView contents, QByteArrayView section,
                                                 QByteArrayView key) {
    const Location where = locate(contents, section, key);
    if (!where.keyFound) {
        return std::nullopt;
    }
    return unquoted(where.rawValue);
}

QByteArray ProfileFile::withValue(QByteArrayView contents, QByteArrayView section,
                                  QByteArrayView key, QByteArrayView value) {
    const Location where = locate(contents, section, key);
    QByteArray result;
    result.reserve(contents.size() + section.size() + key.size() + value.size() + 8);
    if (where.keyFound) {
        result.append(contents.first(where.keyLine.begin));
        result.append(where.keyName).append('=').append(value);
        result.append(contents.sliced(where.keyLine.end));
        return result;
    }
    QByteArray newLine;
    newLine.append(key).append('=').append(value).append(kNewLine);
    if (where.sectionFound) {
        const Line& anchor = where.hasKeyLines ? where.lastKeyLine : where.sectionHeader;
        result.append(contents.first(anchor.next));
        if (anchor.next == anchor.end) {
            result.append(kNewLine);  // the anchor was the last line and had no line end
        }
        result.append(newLine);
        result.append(contents.sliced(anchor.next));
        return result;
    }
    result.append(contents);
    if (!contents.isEmpty() && !isLineEnd(contents.back())) {
        result.append(kNewLine);
    }
    result.append('[').append(section).append(']').append(kNewLine);
    result.append(newLine);
    return result;
}

std::optional<QByteArray> ProfileFile::readContents(const QString& path) {
    // Only regular files are read: a folder, a pipe or a device in the file's place reads as
    // no file rather than blocking or streaming forever.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return contents;
}

void ProfileFile::checkStorable(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    if (!isStorableName(section, ']') || !isStorableName(key, '=') || !isStorableValue(value)) {
        throw std::invalid_argument("ProfileFile: name or value cannot be stored");
    }
}

void ProfileFile::writeStrings(const QString& path, std::span<const Entry> entries,
                               QByteArrayView startingContents) {
    for (const Entry& entry : entries) {
        checkStorable(entry.section, entry.key, entry.value);
    }
    if (entries.empty()) {
        return;
    }
    try {
        // Anything that stops us from reading all of an existing file refuses the write, so that
        // a new file never replaces contents we could not see. Only regular files are written,
        // and never in place: a settings file cut short by a crash would lose every setting.
        WholeFile file(path, WholeFile::FilesOnly);
        QByteArray contents;
        if (!file.isOpen() || !file.readCurrent(contents)) {
            throw Refused{};
        }
        // Asked of the writer itself, so a file that appeared meanwhile is edited, not replaced.
        if (file.kind() == WholeFile::Kind::None) {
            contents = startingContents.toByteArray();
        }
        for (const Entry& entry : entries) {
            contents = withValue(contents, entry.section, entry.key, entry.value);
        }
        if (file.device().write(contents) != contents.size() || !file.commit()) {
            throw Refused{};
        }
    } catch (const Refused&) {
        throw PlatformError(QStringLiteral("%1 に書き込めません").arg(path));
    }
}

}  // namespace fudena
