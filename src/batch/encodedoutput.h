#pragma once
// Text going out to a file in one encoding (UTF-8, GBK or GB18030), built up
// in a buffer that is written out a block at a time (rows encoded on another
// thread go straight through writeThrough()). Each append() is encoded
// on its own: no character spans two. GBK is GB18030 without its four-byte
// characters: each character GBK cannot hold is written as "?" and counted.

#include "batch/asciirun.h"
#include "batch/rowwriter.h"
#include "batch/tableformat.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringEncoder>
#include <cstring>

namespace qivaro::batch {

class EncodedOutput {
public:
    EncodedOutput(QIODevice &device, OutputEncoding encoding);
    // Text kept in memory until take() hands it over: rows encoded away
    // from the file they go to.
    explicit EncodedOutput(OutputEncoding encoding);
    EncodedOutput(const EncodedOutput &) = delete;
    EncodedOutput &operator=(const EncodedOutput &) = delete;

    void append(QStringView text);
    // A cell's text, or its bytes when they were made beforehand for this
    // output's encoding: UTF-8 and GB18030 output take them as they are, GBK
    // (given GB18030's) with the four-byte characters replaced.
    void append(const TextCell &cell)
    {
        if (takesBytesOf(cell))
            appendBytes(cell.bytes);
        else
            appendEncoded(cell);
    }
    // Bytes as they are: separators, line ends, a byte order mark, texts
    // encoded beforehand.
    void appendBytes(QByteArrayView bytes)
    {
        copy(bytes, room(bytes.size()));
        m_used += bytes.size();
    }
    // A cell as append() takes it, after a one-byte separator unless it is
    // the row's first: in one step for bytes made beforehand, as most cells
    // of a row are.
    void appendAfter(char separator, bool first, const TextCell &cell)
    {
        const qsizetype before = first ? 0 : 1;
        if (!takesBytesOf(cell)) {
            appendBytes(QByteArrayView(&separator, before));
            appendEncoded(cell);
            return;
        }
        char *const to = room(1 + cell.bytes.size());
        *to = separator; // covered by the cell's bytes when it goes first
        copy(cell.bytes, to + before);
        m_used += before + cell.bytes.size();
    }

    // mark, then text when all of it is ASCII above limit (no character a
    // writer must quote or encode), in one pass; false, with nothing
    // appended, when text holds another character.
    bool appendAsciiAbove(char16_t limit, QByteArrayView mark, QStringView text)
    {
        char *const to = room(mark.size() + text.size());
        copy(mark, to);
        if (narrowAscii(text.utf16(), text.size(), to + mark.size(), limit + 1) != text.size())
            return false;
        m_used += mark.size() + text.size();
        return true;
    }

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
    // Most texts appended are a few bytes, several a row: copied in a few
    // overlapping moves rather than through a call.
    static void copy(QByteArrayView bytes, char *to)
    {
        const qsizetype size = bytes.size();
        const char *const from = bytes.data();
        if (size >= 16) { // an address: sixteen bytes at a time, the last sixteen overlapping
            if (size > 256) {
                std::memcpy(to, from, size_t(size));
                return;
            }
            for (qsizetype at = 0; at < size - 16; at += 16)
                std::memcpy(to + at, from + at, 16);
            std::memcpy(to + size - 16, from + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size >= 2) {
            std::memcpy(to, from, 2);
            std::memcpy(to + size - 2, from + size - 2, 2);
        } else if (size == 1) { // a separator
            *to = *from;
        }
    }
    // Whether cell goes out as the bytes made beforehand, as they are: UTF-8
    // and GB18030 output take them (an empty text has none), GBK replaces
    // GB18030's four-byte characters.
    bool takesBytesOf(const TextCell &cell) const { return !m_gbk && (!cell.bytes.isEmpty() || cell.text.isEmpty()); }
    // Where bytes more go, the buffer grown when it lacks room.
    char *room(qsizetype bytes)
    {
        if (m_used + bytes > m_capacity)
            grow(bytes);
        return m_data + m_used;
    }
    void grow(qsizetype bytes);
    // The buffer resized to bytes, its data and size kept at hand.
    void resizeBuffer(qsizetype bytes);
    void appendEncoded(const TextCell &cell);
    char *replaceFourByteCharacters(char *from, char *end);

    QIODevice *m_device; // null: kept until taken
    QStringEncoder m_encoder;
    QByteArray m_buffer; // not shared: written through m_data
    char *m_data = nullptr;
    qsizetype m_capacity = 0;
    qsizetype m_used = 0;
    bool m_utf8;
    bool m_gbk;
    qint64 m_replaced = 0;
};

} // namespace qivaro::batch
