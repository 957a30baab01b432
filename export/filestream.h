#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>

namespace fudena {

// A file opened for writing that reports its failures as PlatformError: "ファイル %s
// を作成できません" when it cannot be created, "ストリームへの書き込みエラー" when a block goes out
// short.
class FileStream {
public:
    // Creates the file for reading and writing, emptying any file of that name.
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

    // Closes the file; a close that loses data raises the write error, as a short write would.
    void close();

private:
    int m_fd = -1;
};

}  // namespace fudena
