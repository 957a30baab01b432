// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <span>

#include "platform/core/replaceable.h"

namespace fudena {

// A file written whole or not at all, for saved pictures and the settings file alike. The bytes
// go to a temporary file in the target's folder that nobody else can open: an unnamed file where
// the file system has them (so a killed program leaves nothing behind), else a short-named file
// of mode 0600. It is flushed to disk, given the replaced file's mode, and only then takes the
// target's name; until commit() succeeds, and after any failure, the target stays as it was.
//
// Which file a name reaches: a symbolic link at the name is followed only where the kernel's
// protected-symlinks rule would follow it, whatever the system's setting: in a sticky folder that
// everybody may write, only a link of our own or of the folder's owner. Any other link refuses the
// write, a dangling one too.
//
// When it is refused: a folder, a socket or a link we may not follow in the target's place; a file
// we may not write or marked read-only (no owner-write bit, which holds for root too); a folder
// that takes no temporary file for any reason other than its permissions.
//
// When the file itself is written, where the caller allows it: a device such as /dev/full, and a
// FIFO, which is opened without waiting for a reader (none: refused) and is never waited on for
// long. And a writable file in a folder that takes no new file: there is no other way then. The new
// contents are gathered in memory and their room reserved, and only then written over the old file
// from its start, which is cut to the new length at the end.
//
// Why not QSaveFile, on either system: it follows any symbolic link, where the protected-symlinks
// rule above refuses some; its new file takes the writer's owner and group, where ours keeps the
// replaced file's (root saving a user's file); it renames a regular file over a FIFO or device
// instead of writing into it; its fallback for a folder that takes no new file empties the old
// file before writing, so a failed write loses it; and for a new file its temporary file is
// made readable under the umask, with the whole target name plus a suffix, where ours is unnamed
// or a short name of mode 0600.
class WholeFile {
public:
    // What a write may do besides replacing a regular file or making a new one.
    enum Allowance : unsigned {
        FilesOnly = 0,
        Devices = 1u << 0,  // write into a device or FIFO at the name
        InPlace = 1u << 1,  // overwrite a file whose folder takes no new file
    };
    // What the name held when the write began.
    enum class Kind { None, File, Device };

    // Resolves the name and opens the write; check isOpen(). A name that is empty or holds a NUL
    // is refused.
    explicit WholeFile(const QString& fileName, unsigned allowed = Devices | InPlace);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // False when the write was refused: the name cannot be created or replaced.
    bool isOpen() const;
    Kind kind() const;

    // The contents of the file being replaced (empty when there is none); false when they
    // cannot be read.
    bool readCurrent(QByteArray& out) const;

    // Where the new contents go. Small writes are gathered in memory and reach the file system
    // together, so an encoder may write a row at a time. A write the file system refuses fails
    // the commit, and every write after it returns -1.
    QIODevice& device();

    // Writes the blocks one after another, as writing each into device() would, but hands them
    // to the file system in one call straight from where they lie: a bitmap's rows, which lie
    // apart in memory, go out without a copy. False, and the commit fails, when the file system
    // refuses them.
    bool writeGathered(std::span<const QByteArrayView> blocks);

    // Finishes the write: the new contents take the target's place. False when anything failed;
    // then the target is as it was (except for a device, and for a crash during an in-place
    // write).
    bool commit();

    // True when a write to the name would replace an existing regular file, links followed
    // under the rule above.
    static bool replacesFile(const QString& fileName);

    // Whether unnamed temporary files are tried at all; tests turn them off to see the named
    // ones.
    static Replaceable<bool()>& unnamedTemporaries();

private:
    class Private;
    std::unique_ptr<Private> d;
};

}  // namespace fudena
