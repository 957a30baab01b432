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

// A replacement being written: a temporary file beside the target that takes the target's place
// only when commit() succeeds. Dropped uncommitted, it is removed and the target stays as it was.
class Replacement {
public:
    // Creates the temporary file beside `target` (links already followed). `replaced` is the file
    // being replaced, whose permission bits the new file takes (and, for a privileged process, its
    // owner), or nullptr when there is none. Check isOpen(); error() tells why it is not.
    Replacement(const QByteArray& target, const struct stat* replaced);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The errno of the failed creation.
    int error() const { return m_error; }

    // Flushes the new contents to disk and renames them over the target. False when anything
    // failed; the target is then untouched and the temporary file gone.
    bool commit();

private:
    QByteArray m_target;
    QByteArray m_tempPath;
    bool m_keepMode = false;
    struct stat m_replaced {};
    int m_fd = -1;
    int m_error = 0;
};

// Replaces `target` (links already followed) with `contents` through a Replacement. Returns
// false when anything failed; the target is then untouched and no temporary file is left behind.
bool replace(const QByteArray& target, QByteArrayView contents, const struct stat* replaced);

}  // namespace wholefile
}  // namespace fudena
