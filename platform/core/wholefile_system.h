// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// The whole-file writer's system half: how a name is resolved, where the bytes wait until the
// commit and how they take the target's place. wholefile_posix.cpp and wholefile_win.cpp each
// define it; wholefile.cpp holds everything the two systems share.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <span>

#include "platform/core/wholefile.h"

namespace fudena::wholefile {

// How the new contents reach the name.
enum class Route {
    Refused,  // not at all
    Replace,  // a temporary file beside the target, which takes the target's name at commit
    InPlace,  // the target itself, overwritten from its start at commit
    Device,   // the device or FIFO at the name, written as the bytes come
};

// The file one write works on: the temporary file, the target to overwrite, or the device. Each
// system defines it.
struct SystemFile;

// Destroying an uncommitted file takes the temporary file with it and leaves the target as it
// was.
struct Discard {
    void operator()(SystemFile* file) const;
};

struct Opened {
    std::unique_ptr<SystemFile, Discard> file;  // null when the name leads nowhere
    Route route = Route::Refused;
    WholeFile::Kind kind = WholeFile::Kind::None;  // known also for a file that is refused
};

// Resolves the name under the link rule (see WholeFile) and opens the write. The name is neither
// empty nor holds a NUL.
Opened open(const QString& fileName, unsigned allowed);

// Replace and Device: appends the blocks after what is written, in full and in order.
bool append(SystemFile& file, std::span<const QByteArrayView> blocks);

// Replace: flushes the temporary file to disk and gives it the target's name. Device: closes it.
bool commit(SystemFile& file);

// InPlace: writes the contents over the target from its start, cuts it to their length and
// flushes it.
bool overwrite(SystemFile& file, QByteArrayView contents);

// The contents of the file that was at the name when the write began.
bool readCurrent(const SystemFile& file, QByteArray& out);

// Whether the name, resolved under the link rule, holds a regular file. The name is neither
// empty nor holds a NUL.
bool holdsFile(const QString& fileName);

}  // namespace fudena::wholefile
