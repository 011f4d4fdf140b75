/*
 * Each call makes a fresh encoder or decoder, so no state carries from one text to the next.
 */
#include "common/gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qivaro {

QByteArray toGb18030(QStringView text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QString fromGb18030(QByteArrayView bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}

} // namespace qivaro
