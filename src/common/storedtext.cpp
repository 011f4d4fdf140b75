#include "common/storedtext.h"

#include <QtEndian>

namespace qivaro::storedtext {

namespace {
quint16 wordAt(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}
} // namespace

Value read(QByteArrayView data)
{
    if (data.isEmpty())
        return {};
    if (data.size() < 2)
        return {Kind::Invalid, {}};
    const quint16 type = wordAt(data, 0);
    if (type == 0)
        return {};
    if (type != TextType || data.size() < HeaderSize)
        return {Kind::Invalid, {}};
    const qsizetype count = wordAt(data, 2);
    if (HeaderSize + count > data.size())
        return {Kind::Invalid, {}};
    return {Kind::Text, data.sliced(HeaderSize, count)};
}

QByteArray writeText(QByteArrayView textBytes)
{
    const QByteArrayView kept = textBytes.first(qMin<qsizetype>(textBytes.size(), 0xFFFF));
    QByteArray out(HeaderSize, '\0');
    qToLittleEndian<quint16>(TextType, out.data());
    qToLittleEndian<quint16>(quint16(kept.size()), out.data() + 2);
    out.append(kept);
    return out;
}

} // namespace qivaro::storedtext
