#pragma once
// Text going out to a file in one encoding (UTF-8, GBK or GB18030), built up
// in a buffer that is written out a block at a time (rows encoded on another
// thread go straight through writeThrough()). Each append() is encoded
// on its own: no character spans two. GBK is GB18030 without its four-byte
// characters: each character GBK cannot hold is written as "?" and counted.

#include "batch/tableformat.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringEncoder>

namespace qivaro::batch {

class EncodedOutput {
public:
    EncodedOutput(QIODevice &device, OutputEncoding encoding);
    // Text kept in memory until take() hands it over: rows encoded away
    // from the file they go to.
    explicit EncodedOutput(OutputEncoding encoding);

    void append(QStringView text);
    // text, whose UTF-8 bytes are utf8 when that is not empty: UTF-8 output
    // takes them as they are.
    void append(QStringView text, QByteArrayView utf8);
    // Bytes as they are: separators, line ends, a byte order mark.
    void appendBytes(QByteArrayView bytes);

    // Writes the buffer out once it holds a block; false when writing fails.
    bool writeFullBlock();
    // Writes out all of the buffer; false when writing fails.
    bool flush();
    // Writes out the buffer, then bytes; false when writing fails.
    bool writeThrough(QByteArrayView bytes);

    // The text so far, leaving the buffer empty.
    QByteArray take();

    // Characters written as "?" so far.
    qint64 replacedCharacters() const { return m_replaced; }

private:
    char *room(qsizetype bytes);
    char *replaceFourByteCharacters(char *from, char *end);

    QIODevice *m_device; // null: kept until taken
    QStringEncoder m_encoder;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_utf8;
    bool m_gbk;
    qint64 m_replaced = 0;
};

} // namespace qivaro::batch
