// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The settings file reader and writer on any bytes: no crash, no hang, and every write that is
// accepted reads back, changes only the line it must and leaves every other value as it was.
//
// Input: section, key, a probe section and a probe key, each ended by "\" and one more byte
// (a doubled "\" stands for itself), then the value, ended the same way; the rest is the file.

#include "fuzz/fuzz_support.h"
#include "platform/core/platformerror.h"
#include "settings/profilefile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using fudena::ProfileFile;
using fuzzsupport::check;

// The rules below are stated again from what a user of the file expects, in other terms than the
// reader's own code (the standard library's classes and the C locale instead of its loops), so a
// fault written into both does not pass unseen.
constexpr const char* kBlanks = " \t\v";

bool isLineEnd(char c) {
    return std::strchr("\r\n", c) != nullptr && c != '\0';
}

// Names compare without case for ASCII letters only: in the C locale tolower folds nothing else.
bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// What a reader gets back for a stored value: blanks at both ends dropped, then one pair of
// matching quotes around the rest.
QByteArray readBack(QByteArrayView value) {
    std::string text(value.data(), static_cast<std::size_t>(value.size()));
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return QByteArray("");
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.front() == text.back())
        text = text.substr(1, text.size() - 2);
    return QByteArray::fromStdString(text);
}

// The smallest span where before and after differ: after = before[0, prefix) + inserted +
// before[before.size() - suffix, end).
struct Change {
    QByteArrayView removed;
    QByteArrayView inserted;
};

Change changeBetween(QByteArrayView before, QByteArrayView after) {
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return {before.sliced(prefix, before.size() - prefix - suffix),
            after.sliced(prefix, after.size() - prefix - suffix)};
}

bool hasLineEnd(QByteArrayView text) {
    return std::any_of(text.begin(), text.end(), isLineEnd);
}

// The writer syncs every file it replaces, which would dominate the run on a disk; scripts/fuzz.sh
// points TMPDIR at a RAM disk where there is one.
QString scratchFile() {
    static const QTemporaryDir dir;
    check(dir.isValid(), "scratch folder created");
    return dir.filePath(QStringLiteral("fudena.ini"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QByteArray section = QByteArray::fromStdString(input.ConsumeRandomLengthString());
    const QByteArray key = QByteArray::fromStdString(input.ConsumeRandomLengthString());
    const QByteArray probeSection = QByteArray::fromStdString(input.ConsumeRandomLengthString());
    const QByteArray probeKey = QByteArray::fromStdString(input.ConsumeRandomLengthString());
    const QByteArray value = QByteArray::fromStdString(input.ConsumeRandomLengthString());
    const QByteArray before = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    // Unchecked arguments must not crash the in-memory functions either.
    const std::optional<QByteArray> old = ProfileFile::findValue(before, section, key);
    const std::optional<QByteArray> probeOld =
        ProfileFile::findValue(before, probeSection, probeKey);
    const QByteArray after = ProfileFile::withValue(before, section, key, value);

    const QString path = scratchFile();
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opened");
        check(file.write(before) == before.size(), "scratch file written");
    }
    try {
        const ProfileFile::Entry entry{section, key, value};
        ProfileFile::writeStrings(path, {&entry, 1});
    } catch (const std::invalid_argument&) {
        return 0;  // the writer refuses what could not be read back; nothing more to check
    } catch (const fudena::PlatformError&) {
        check(false, "scratch file refused");
    }
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "scratch file reopened");
    check(file.readAll() == after, "the file holds what withValue gives");

    const std::optional<QByteArray> written = ProfileFile::readContents(path);
    check(written && ProfileFile::findValue(*written, section, key) == readBack(value),
          "value reads back");
    check(ProfileFile::withValue(after, section, key, value) == after,
          "a second write changes nothing");

    const Change change = changeBetween(before, after);
    check(!hasLineEnd(change.removed), "no line end removed, so no other line changed");
    if (old) {
        check(!hasLineEnd(change.inserted), "replacing a value adds no line");
    }
    if (!(sameName(probeSection, section) && sameName(probeKey, key))) {
        check(ProfileFile::findValue(after, probeSection, probeKey) == probeOld,
              "other values unchanged");
    }
    return 0;
}
