#include "common/codepage936.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qivaro {

namespace {
QByteArray encode(const char *codec, QStringView text)
{
    QStringEncoder encoder(codec);
    return encoder.encode(text);
}

QString decode(const char *codec, QByteArrayView bytes)
{
    QStringDecoder decoder(codec);
    return decoder.decode(bytes);
}
} // namespace

QByteArray toCodePage936(QStringView text) { return encode("GBK", text); }
QString fromCodePage936(QByteArrayView bytes) { return decode("GBK", bytes); }
CodePage936Decoder::CodePage936Decoder()
    : m_decoder("GBK")
{
}

QString CodePage936Decoder::operator()(QByteArrayView bytes)
{
    m_decoder.resetState();
    return m_decoder.decode(bytes);
}

QByteArray toGb18030(QStringView text) { return encode("GB18030", text); }
QString fromGb18030(QByteArrayView bytes) { return decode("GB18030", bytes); }

} // namespace qivaro
