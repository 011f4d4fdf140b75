/*
 * Lays region records end to end in the order given, one fixed-size record per code and name from
 * fixture::record, then pads with filler regions until the minimum record count is reached.
 */
#include "regiontable.h"

#include "regiontablefixture.h"

QByteArray regionTable(const Regions &sortedRegions, int minimumRecords)
{
    QByteArray table;
    auto append = [&table](int code, const QString &name) {
        table.append(fixture::record(QStringLiteral("%1 %2").arg(code, 6, 10, QLatin1Char('0')).arg(name)));
    };
    for (const auto &[code, name] : sortedRegions)
        append(code, name);
    // Counts whole 128-byte records; fillers take codes 900001, 900002 and on.
    for (int filler = 1; table.size() / 128 < minimumRecords; ++filler)
        append(900000 + filler, QStringLiteral("填充"));
    return table;
}

QByteArray sampleRegionTable()
{
    return regionTable({{110000, QStringLiteral("北京市")},
                        {110100, QStringLiteral("市辖区")},
                        {110105, QStringLiteral("朝阳区")},
                        {310000, QStringLiteral("上海市")},
                        {310100, QStringLiteral("市辖区")},
                        {310101, QStringLiteral("黄浦区")}});
}
