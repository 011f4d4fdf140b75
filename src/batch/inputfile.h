#pragma once
// An input opened for reading in blocks. Opening never waits: a path is
// opened without blocking and refused unless it is a regular file, so that a
// FIFO, a device or a folder is turned away at once; only standard input
// ("-") may be a stream.

#include "batch/tableformat.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace qivaro::batch {

class InputFile {
public:
    static constexpr qsizetype BlockSize = 64 * 1024;

    // nullptr and a one-line reason in *error when path cannot be read.
    static std::unique_ptr<InputFile> open(const QString &path, QString *error);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // The path as given, "-" for standard input.
    const QString &path() const { return m_path; }
    bool isStandardInput() const { return isStandardStream(m_path); }
    // The input as messages name it.
    QString displayPath() const;

    // The first block of the input, read when it was opened, to tell its
    // format by.
    QByteArrayView head() const { return m_head; }

    // The next block into block, the head first; an empty block at the end.
    // false, with error() set, when reading fails.
    bool read(QByteArray &block);

    // The input from its start in one piece, for formats that need to seek,
    // when it holds at most limit bytes; false with error() set otherwise.
    // Only before the first read().
    bool readAll(QByteArray &bytes, qint64 limit);

    // The descriptor, positioned at the start of the file, for a library that
    // reads by descriptor and closes it. Only for a path, before any read().
    int releaseDescriptor();

    // How much has been read, from 0 to 1; 0 when the size is unknown.
    double progress() const;

    // Empty, or a one-line reason why reading failed.
    const QString &error() const { return m_error; }

private:
    InputFile(const QString &path, int fd, qint64 size);
    bool fill(QByteArray &block, qsizetype size);

    QString m_path;
    int m_fd;
    qint64 m_size;      // 0 when unknown
    qint64 m_read = 0;  // bytes handed out
    QByteArray m_head;
    bool m_headTaken = false;
    QString m_error;
};

} // namespace qivaro::batch
