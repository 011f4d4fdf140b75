#include "common/codepage936.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qivaro {

// The encoder drops invisible format characters it cannot map (U+200B, U+FEFF
// and the like) where it writes '?' for every other one, and a dropped
// character would join a CR and an LF around it into a line break. So each
// character goes through on its own, and one that leaves no bytes is '?'.
QByteArray toCodePage936(QStringView text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = at + 1 < text.size() && text[at].isHighSurrogate()
            && text[at + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const QByteArray bytes = encoder.encode(text.sliced(at, length));
        out += bytes.isEmpty() ? QByteArray("?") : bytes;
        at += length;
    }
    return out;
}

QString fromCodePage936(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

CodePage936Decoder::CodePage936Decoder()
    : m_decoder("GBK")
{
}

QString CodePage936Decoder::operator()(QByteArrayView bytes)
{
    m_decoder.resetState();
    return m_decoder.decode(bytes);
}

} // namespace qivaro
