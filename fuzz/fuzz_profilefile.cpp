// The settings file reader and writer on any bytes: no crash, no hang, and every write that is
// accepted reads back, changes only the line it must and leaves every other value as it was.
//
// Input: section, key, a probe section and a probe key, each ended by "\" and one more byte
// (a doubled "\" stands for itself), then the value, ended the same way; the rest is the file.

#include "platform/core/platformerror.h"
#include "platform/core/profilefile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

using fudena::ProfileFile;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// Only ASCII letters have a case in names; QByteArrayView's own comparison folds Latin-1 too.
bool sameName(QByteArrayView a, QByteArrayView b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// What a reader gets back for a stored value: blanks, then one pair of matching quotes dropped.
QByteArray readBack(QByteArrayView value) {
    while (!value.isEmpty() && isBlank(value.front())) {
        value = value.sliced(1);
    }
    while (!value.isEmpty() && isBlank(value.back())) {
        value.chop(1);
    }
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.front() == value.back()) {
        value = value.sliced(1, value.size() - 2);
    }
    return value.toByteArray();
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
        ProfileFile::writeString(path, section, key, value);
    } catch (const std::invalid_argument&) {
        return 0;  // the writer refuses what could not be read back; nothing more to check
    } catch (const fudena::PlatformError&) {
        check(false, "scratch file refused");
    }
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "scratch file reopened");
    check(file.readAll() == after, "the file holds what withValue gives");

    check(ProfileFile::readString(path, section, key) == readBack(value), "value reads back");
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
