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
QByteArray toGb18030(QStringView text) { return encode("GB18030", text); }
QString fromGb18030(QByteArrayView bytes) { return decode("GB18030", bytes); }

} // namespace qivaro
