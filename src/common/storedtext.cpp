/*
 * Builds a stored text value: a little-endian header of type 8 and the byte count, then the bytes.
 */
#include "common/storedtext.h"

#include <QtEndian>

namespace qivaro::storedtext {

QByteArray writeText(QByteArrayView textBytes)
{
    // Bytes past 65535 are dropped, since the count must fit 16 bits.
    const QByteArrayView kept = textBytes.first(qMin<qsizetype>(textBytes.size(), 0xFFFF));
    QByteArray out(HeaderSize, '\0');
    qToLittleEndian<quint16>(TextType, out.data());
    qToLittleEndian<quint16>(quint16(kept.size()), out.data() + 2);
    out.append(kept);
    return out;
}

} // namespace qivaro::storedtext
