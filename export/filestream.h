#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <span>

#include "platform/core/wholefile.h"

namespace fudena {

// A file written whole or not at all, reporting its failures as PlatformError: "ファイル %s
// を作成できません" when it cannot be created, "ストリームへの書き込みエラー" when a block goes
// out short or the finished file cannot take the old one's place.
//
// The blocks go to a temporary file beside the target, which replaces the target (keeping its
// permission bits; a symbolic link is written through to the file it names) only when close()
// succeeds; until then, and after any failure, a file of that name stays exactly as it was. Where
// no file can be made beside it (a device such as /dev/full in its place, or a folder that takes
// no new file while the file itself is writable), the target itself is emptied and written.
class FileStream {
public:
    explicit FileStream(const QString& fileName);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Writes the blocks one after another, as far as the device takes them; returns the number
    // of bytes written.
    qint64 write(std::span<const QByteArrayView> blocks);
    // Writes the blocks in full or raises the write error.
    void writeBuffer(std::span<const QByteArrayView> blocks);
    void writeBuffer(QByteArrayView block) { writeBuffer(std::span(&block, 1)); }

    // Finishes the file: the new contents take the target's place. A close that loses data
    // raises the write error, as a short write would.
    void close();

private:
    int fd() const;

    std::unique_ptr<wholefile::Replacement> m_replacement;
    int m_fd = -1;  // the target itself, when it is written in place
};

}  // namespace fudena
