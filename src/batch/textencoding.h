#pragma once
// The cells of CSV and text inputs: UTF-8, with or without a byte order mark,
// or GB18030 (which reads GBK as well). The encoding is given, or detected
// from the start of the input (see encodingdetection.h); when that start is
// all ASCII, the input settles it later: the first bytes that are not ASCII
// make it UTF-8 when they are valid UTF-8 and GB18030 when not. Until then
// every cell is ASCII and reads the same in both.

#include "batch/tableformat.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace qivaro::batch {

class CellDecoder {
public:
    explicit CellDecoder(std::optional<TextEncoding> encoding);

    // Sees each block of the input, in order, before any cell that ends in
    // it is decoded. Returns the block without the byte order mark that may
    // begin the input.
    QByteArrayView examine(QByteArrayView block);

    // The text of one whole cell.
    QString decode(QByteArrayView cell);

    // Unset while undecided.
    std::optional<TextEncoding> encoding() const { return m_encoding; }

private:
    void settle(QByteArrayView block);

    std::optional<TextEncoding> m_encoding;
    bool m_atStart = true;
    // Undecided: the input's only bytes beyond ASCII so far, the start of a
    // character cut off at the end of the last block.
    QByteArray m_cutCharacter;
    QStringDecoder m_utf8;
    QStringDecoder m_gb18030;
};

} // namespace qivaro::batch
