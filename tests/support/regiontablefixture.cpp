/*
 * Builds region code files as lists of records from the rules' own record writer, joined in order
 * by file; table and sampleTable assemble whole files, and any text the writer refuses ends the
 * test program.
 */
#include "regiontablefixture.h"

#include "rules/regionrecord.h"

#include <QtEndian>

namespace fixture {

namespace {
constexpr int FirstProbe = 1753; // (1 + 3505) / 2
constexpr int SearchedRecords = 3505;
} // namespace

QByteArray record(const QString &text)
{
    const QStringView whole(text);
    // Splits at the first space only, so the name may itself hold spaces; text without a space is
    // refused.
    const qsizetype space = whole.indexOf(u' ');
    std::optional<QByteArray> made;
    if (space >= 0)
        made = qivaro::rules::makeRegionRecord(whole.first(space), whole.sliced(space + 1));
    if (!made)
        qFatal("no region record holds \"%s\"", qPrintable(text));
    return *made;
}

QByteArray rawRecord(quint16 type, quint16 count, const QByteArray &bytes)
{
    // The type and count go little-endian in front of bytes before regionRecordHolding wraps them,
    // so a test can give any type and count.
    QByteArray value(4, '\0');
    qToLittleEndian<quint16>(type, value.data());
    qToLittleEndian<quint16>(count, value.data() + 2);
    return qivaro::rules::regionRecordHolding(value + bytes);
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
    // Records 1 to 1752 are fillers, so middle starts at 1753; with two middle records, 3505 -
    // 1754 = 1751 fillers coded 999999 follow.
    QList<QByteArray> records = fillers(QStringLiteral("000001"), FirstProbe - 1);
    records += middle;
    records += fillers(QStringLiteral("999999"), total - int(records.size()));
    return file(records);
}

QByteArray sampleTable()
{
    QList<QByteArray> records{record(QStringLiteral("110000 北京市")), record(QStringLiteral("110100 市辖区")),
                              record(QStringLiteral("110105 朝阳区")), record(QStringLiteral("310000 上海市")),
                              record(QStringLiteral("310100 市辖区")), record(QStringLiteral("310101 黄浦区"))};
    for (int filler = 1; records.size() < SearchedRecords; ++filler)
        records += record(QStringLiteral("%1 填充").arg(900000 + filler));
    return file(records);
}

} // namespace fixture
