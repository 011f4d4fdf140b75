#pragma once
// Text going out to a file in one encoding (UTF-8, or GB18030 for GBK), built
// up in a buffer that is written out a block at a time. Each append() is
// encoded on its own: no character spans two.

#include "batch/tableformat.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringEncoder>

namespace qivaro::batch {

class TextOutput {
public:
    TextOutput(QIODevice &device, TextEncoding encoding);

    void append(QStringView text);
    // Bytes as they are: separators, line ends, a byte order mark.
    void appendBytes(QByteArrayView bytes);

    // Writes the buffer out once it holds a block; false when writing fails.
    bool writeFullBlock();
    // Writes out all of the buffer; false when writing fails.
    bool flush();

private:
    char *room(qsizetype bytes);

    QIODevice &m_device;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};

} // namespace qivaro::batch
