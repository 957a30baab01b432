#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include <sys/stat.h>

namespace fudena {

// Files written whole or not at all: the new contents go to a temporary file in the target's
// folder, are flushed to disk and only then renamed over the target, so a failure at any point
// (a full disk, a refused folder, a crash) leaves the old file exactly as it was. Paths are the
// file system's bytes.
namespace wholefile {

// The file a write to `path` must change: symbolic links are followed to their target, so a link
// stays a link; a dangling link names the file it would create. nullopt for a loop of links or a
// link that cannot be read.
std::optional<QByteArray> followLinks(QByteArray path);

// The folder part of a path ("." when it has none).
QByteArray directoryOf(const QByteArray& path);

// Reads an open file to its end; false on a read error.
bool readAll(int fd, QByteArray& out);

// Writes all of `data` to an open file, going on after interrupted or partial writes; false on
// an error.
bool writeAll(int fd, QByteArrayView data);

// Replaces `target` (links already followed) with `contents`. `replaced` is the file being
// replaced, whose permission bits the new file takes (and, for a privileged process, its owner),
// or nullptr when there is none. Returns false when anything failed; the target is then untouched
// and no temporary file is left behind.
bool replace(const QByteArray& target, QByteArrayView contents, const struct stat* replaced);

}  // namespace wholefile
}  // namespace fudena
