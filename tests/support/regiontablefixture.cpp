#include "regiontablefixture.h"

#include "common/codepage936.h"
#include "common/storedtext.h"

#include <QtEndian>

namespace fixture {

namespace {
constexpr int RecordSize = 128;
constexpr int FirstProbe = 1753; // (1 + 3505) / 2
} // namespace

QByteArray record(const QString &text)
{
    QByteArray bytes = qivaro::storedtext::writeText(qivaro::toCodePage936(text));
    bytes.append(RecordSize - bytes.size(), '\0');
    return bytes;
}

QByteArray rawRecord(quint16 type, quint16 count, const QByteArray &bytes)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint16>(type, out.data());
    qToLittleEndian<quint16>(count, out.data() + 2);
    out.append(bytes.left(RecordSize - 4));
    out.append(RecordSize - out.size(), '\0');
    return out;
}

QList<QByteArray> fillers(const QString &code, int count)
{
    return QList<QByteArray>(count, record(code + QStringLiteral(" 填充")));
}

QByteArray file(const QList<QByteArray> &records)
{
    QByteArray bytes;
    for (const QByteArray &r : records)
        bytes += r;
    return bytes;
}

QByteArray table(const QList<QByteArray> &middle, int total)
{
    QList<QByteArray> records = fillers(QStringLiteral("000001"), FirstProbe - 1);
    records += middle;
    records += fillers(QStringLiteral("999999"), total - int(records.size()));
    return file(records);
}

} // namespace fixture
