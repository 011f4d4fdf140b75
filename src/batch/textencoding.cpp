#include "batch/textencoding.h"

#include <algorithm>
#include <cstring>

namespace qivaro::batch {

namespace {

const QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

// Eight bytes at a time: inputs are mostly ASCII, and scanned whole until
// the first byte that is not.
qsizetype firstNonAscii(QByteArrayView bytes)
{
    constexpr quint64 HighBits = 0x8080808080808080;
    qsizetype at = 0;
    for (quint64 word; at + 8 <= bytes.size(); at += 8) {
        std::memcpy(&word, bytes.data() + at, 8);
        if (word & HighBits)
            break;
    }
    const auto found = std::find_if(bytes.begin() + at, bytes.end(), [](char c) { return uchar(c) >= 0x80; });
    return found == bytes.end() ? -1 : found - bytes.begin();
}

// Whether bytes are valid UTF-8 as they stand, or also when a character cut
// off at their end would go on in bytes to come.
bool isUtf8(QByteArrayView bytes, bool mayBeCut)
{
    QStringDecoder decoder(QStringDecoder::Utf8, mayBeCut ? QStringDecoder::Flag::Default
                                                          : QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

// A cell is decoded on its own, and a U+FEFF at its start is part of it: the
// decoders, and QString::fromUtf8, would drop it as a byte order mark
// otherwise. The input's own mark is cut off by examine().
CellDecoder::CellDecoder(std::optional<TextEncoding> encoding)
    : m_encoding(encoding)
    , m_utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
    , m_gb18030("GB18030", QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
{
}

QByteArrayView CellDecoder::examine(QByteArrayView block)
{
    if (m_atStart) {
        m_atStart = false;
        if (block.startsWith(ByteOrderMark)) {
            block = block.sliced(ByteOrderMark.size());
            if (!m_encoding)
                m_encoding = TextEncoding::Utf8;
        }
    }
    if (!m_encoding)
        settle(block);
    return block;
}

void CellDecoder::settle(QByteArrayView block)
{
    QByteArray joined;
    QByteArrayView bytes = block;
    if (!m_cutCharacter.isEmpty()) {
        joined = std::exchange(m_cutCharacter, QByteArray()) + block.toByteArray();
        bytes = joined;
    }
    const qsizetype first = firstNonAscii(bytes);
    if (first < 0)
        return;
    const QByteArrayView beyondAscii = bytes.sliced(first);
    if (!isUtf8(beyondAscii, true))
        m_encoding = TextEncoding::Gb18030;
    else if (isUtf8(beyondAscii, false) || beyondAscii.size() > 3)
        m_encoding = TextEncoding::Utf8; // at least one whole character of more than one byte
    else
        m_cutCharacter = beyondAscii.toByteArray(); // the next block tells
}

QString CellDecoder::decode(QByteArrayView cell)
{
    // While undecided, every cell that has ended is ASCII: examine() has seen
    // it all, but for a cut character, which belongs to a cell still going
    // on; unless the input ends there, cutting it off for good, so that it
    // is no UTF-8.
    if (!m_encoding && !m_cutCharacter.isEmpty() && firstNonAscii(cell) >= 0)
        m_encoding = TextEncoding::Gb18030;
    if (m_encoding == TextEncoding::Gb18030 && firstNonAscii(cell) >= 0) {
        m_gb18030.resetState(); // it keeps a character cut off at a cell's end
        return m_gb18030.decode(cell);
    }
    if (cell.startsWith(ByteOrderMark))
        return m_utf8.decode(cell);
    return QString::fromUtf8(cell); // UTF-8, or ASCII
}

} // namespace qivaro::batch
