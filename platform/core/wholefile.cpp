// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "platform/core/wholefile.h"

#include <vector>

#include "platform/core/wholefile_system.h"

namespace fudena {

namespace {

using wholefile::Route;

// Small writes wait in memory until this many bytes are together, then go to the system in one
// call with the write that would overflow them. A call into the system costs more than copying
// a bitmap's row (15 KiB at 3840 pixels), so an encoder that writes row by row makes one call
// for some seventeen rows; 256 KiB still stays in the processor's cache.
constexpr qsizetype kGatherBytes = 256 * 1024;

// A name that is empty reaches no file, and one that holds a NUL would be cut short by the
// system and reach another.
bool isWritableName(const QString& fileName) {
    return !fileName.isEmpty() && !fileName.contains(QChar(u'\0'));
}

}  // namespace

// The device the encoders write into, in front of the system's file.
class WholeFile::Private final : public QIODevice {
public:
    Private(const QString& fileName, unsigned allowed) {
        if (isWritableName(fileName))
            opened = wholefile::open(fileName, allowed);
        route = opened.route;
        if (route == Route::Refused)
            return;
        if (route != Route::InPlace)
            pending.reserve(kGatherBytes);
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    bool commit() {
        if (route == Route::Refused || failed)
            return false;
        if (route == Route::InPlace)
            return wholefile::overwrite(*opened.file, pending);
        return passOn({}) && wholefile::commit(*opened.file);
    }

    bool writeGathered(std::span<const QByteArrayView> blocks) {
        if (route == Route::Refused || failed)
            return false;
        if (route != Route::InPlace)
            return passOn(blocks);
        for (const QByteArrayView block : blocks)
            pending.append(block);
        return true;
    }

    wholefile::Opened opened;
    Route route = Route::Refused;  // Refused again once committed

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        if (failed)
            return -1;
        const QByteArrayView block(data, size);
        if (route == Route::InPlace || pending.size() + size <= kGatherBytes) {
            pending.append(block);
            return size;
        }
        return passOn(std::span(&block, 1)) ? size : -1;
    }

private:
    // The waiting bytes and then the blocks, to the system in one call; the blocks are not
    // copied.
    bool passOn(std::span<const QByteArrayView> blocks) {
        std::vector<QByteArrayView> all;
        all.reserve(blocks.size() + 1);
        all.push_back(pending);
        all.insert(all.end(), blocks.begin(), blocks.end());
        failed = !wholefile::append(*opened.file, all);
        pending.resize(0);
        return !failed;
    }

    // In place: the whole new contents, for the old ones are overwritten only at commit.
    // Otherwise: the small writes not yet passed on.
    QByteArray pending;
    bool failed = false;  // a write failed: the commit fails too
};

WholeFile::WholeFile(const QString& fileName, unsigned allowed)
    : d(std::make_unique<Private>(fileName, allowed)) {}

WholeFile::~WholeFile() = default;

bool WholeFile::isOpen() const {
    return d->route != Route::Refused;
}

WholeFile::Kind WholeFile::kind() const {
    return d->opened.kind;
}

bool WholeFile::readCurrent(QByteArray& out) const {
    out.clear();
    return kind() != Kind::File || wholefile::readCurrent(*d->opened.file, out);
}

QIODevice& WholeFile::device() {
    return *d;
}

bool WholeFile::writeGathered(std::span<const QByteArrayView> blocks) {
    return d->writeGathered(blocks);
}

bool WholeFile::commit() {
    const bool ok = d->commit();
    d->close();
    d->route = Route::Refused;
    return ok;
}

bool WholeFile::replacesFile(const QString& fileName) {
    return isWritableName(fileName) && wholefile::holdsFile(fileName);
}

// Windows has no unnamed files, so there the answer is never asked for.
Replaceable<bool()>& WholeFile::unnamedTemporaries() {
    static Replaceable<bool()> seam([] { return true; });
    return seam;
}

}  // namespace fudena
