#include "batch/textencoding.h"

#include <algorithm>

namespace qivaro::batch {

namespace {

const QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

qsizetype firstNonAscii(QByteArrayView bytes)
{
    const auto found = std::find_if(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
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

CellDecoder::CellDecoder(std::optional<TextEncoding> encoding)
    : m_encoding(encoding)
    , m_gb18030("GB18030")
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
    const QByteArray joined = m_cutCharacter + block.toByteArray();
    const QByteArrayView bytes = m_cutCharacter.isEmpty() ? block : QByteArrayView(joined);
    m_cutCharacter.clear();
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
    if (m_encoding != TextEncoding::Utf8 && firstNonAscii(cell) >= 0) {
        if (!m_encoding) // the input ended on the cut character
            m_encoding = isUtf8(cell, false) ? TextEncoding::Utf8 : TextEncoding::Gb18030;
        if (m_encoding == TextEncoding::Gb18030) {
            m_gb18030.resetState();
            return m_gb18030.decode(cell);
        }
    }
    return QString::fromUtf8(cell); // ASCII too
}

} // namespace qivaro::batch
