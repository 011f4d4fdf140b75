#pragma once
// Appending a block of bytes to a file as one piece.

#include <QByteArrayView>
#include <QString>

namespace qivaro::history {

// Appends bytes to the file at path (created when absent) with a single write,
// so blocks from two running copies never interleave. A block that could only
// be written in part is taken back. Never waits long: a path that names no
// regular file (a FIFO, a device) fails at once, and a file another process
// keeps locked fails after two seconds. False unless the whole block was
// written.
bool appendWhole(const QString &path, QByteArrayView bytes);

} // namespace qivaro::history
