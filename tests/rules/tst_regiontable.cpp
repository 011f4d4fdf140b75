// The region code file the build makes, checked as a whole against what the
// lookup needs of it, and against the regions of 2002 it grew from.

#include "common/codepage936.h"
#include "common/storedtext.h"
#include "rules/regionfile.h"
#include "rules/regionlookup.h"
#include "rules/regionrecord.h"
#include "rules/regiontableinmemory.h"

#include <QFile>
#include <QTest>

using namespace qivaro;

namespace {
using namespace qivaro::rules;

constexpr int RecordSize = 128;
constexpr int SearchedRecords = 3505;
constexpr int ScanLength = 300;

QString shippedTable()
{
    return QString::fromUtf8(QIVARO_REGION_TABLE);
}

// The region code file of the regions the text source marks as first seen in
// GB/T 2260-2002, in the source's order.
QByteArray table2002()
{
    QFile source(QString::fromUtf8(QIVARO_REGION_SOURCE));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray table;
    const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.value(2) == QStringLiteral("gb2260/200212"))
            table += makeRegionRecord(fields[0], fields[1]).value_or(QByteArray());
    }
    return table;
}

struct Region {
    int code;
    QString name;
};
} // namespace

class TestRegionTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFile file(QString::fromUtf8(QIVARO_REGION_TABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size() % RecordSize, 0);
        for (qsizetype at = 0; at < bytes.size(); at += RecordSize) {
            const QByteArrayView raw = QByteArrayView(bytes).sliced(at, RecordSize);
            const storedtext::Value value = storedtext::read(raw);
            const int n = int(at / RecordSize) + 1;
            QVERIFY2(value.kind == storedtext::Kind::Text, qPrintable(QString::number(n)));
            QVERIFY2(value.bytes.size() <= RecordSize - storedtext::HeaderSize, qPrintable(QString::number(n)));
            const QString text = fromCodePage936(value.bytes);
            QCOMPARE(toCodePage936(text), value.bytes); // decodes without loss
            QVERIFY2(text.size() >= 8 && text[6] == u' ', qPrintable(text));
            bool digits = false;
            const int code = text.left(6).toInt(&digits);
            QVERIFY2(digits && text.left(6).size() == 6, qPrintable(text));
            m_regions.append({code, text.mid(7)});
        }
        QVERIFY(m_regions.size() >= SearchedRecords);
    }

    // The search spans the whole table, so the codes ascend over all of it.
    void codesAscend()
    {
        for (int i = 1; i < m_regions.size(); ++i)
            QVERIFY2(m_regions[i - 1].code < m_regions[i].code, qPrintable(QString::number(i + 1)));
    }

    // Every province is there: 31 of the mainland (codes 11 to 65) and
    // Taiwan, Hong Kong and Macao; each record lies within the scan that
    // starts at its province.
    void provincesAreFoundWithTheirRecords()
    {
        QHash<int, int> provinceRecord; // province code -> 0-based record
        for (int i = 0; i < m_regions.size(); ++i) {
            if (m_regions[i].code % 10000 == 0)
                provinceRecord.insert(m_regions[i].code, i);
        }
        int mainland = 0;
        for (auto it = provinceRecord.cbegin(); it != provinceRecord.cend(); ++it)
            mainland += it.key() < 700000;
        QCOMPARE(mainland, 31);
        for (int outside : {710000, 810000, 820000})
            QVERIFY2(provinceRecord.contains(outside), qPrintable(QString::number(outside)));
        for (int i = 0; i < m_regions.size(); ++i) {
            const int province = m_regions[i].code / 10000 * 10000;
            QVERIFY2(provinceRecord.contains(province), qPrintable(QString::number(m_regions[i].code)));
            const int offset = i - provinceRecord.value(province);
            QVERIFY2(offset >= 0 && offset <= ScanLength, qPrintable(QString::number(m_regions[i].code)));
        }
    }

    void namesAreKnown()
    {
        QCOMPARE(m_regions.first().code, 110000);
        QCOMPARE(m_regions.first().name, QStringLiteral("北京市"));
        for (const Region &region : m_regions)
            QVERIFY2(!region.name.trimmed().isEmpty(), qPrintable(QString::number(region.code)));
    }

    // The table grew from the regions of 2002 without changing what any of
    // them reads: each code of 2002 gives the same address as in a table of
    // 2002 alone.
    void regionsOf2002KeepTheirAddresses()
    {
        RegionTableInMemory only2002(table2002());
        QCOMPARE(only2002.recordCount(), std::optional<int>(3510));
        RegionFile shipped(shippedTable());
        for (int i = 1; i <= 3510; ++i) {
            const QString code = QString::number(regionRecordCode(only2002.records(i, 1).value()));
            const std::optional<QString> address = lookupRegion(code, shipped);
            QVERIFY2(address && !address->endsWith(RegionNotFound), qPrintable(code));
            QCOMPARE(address, lookupRegion(code, only2002));
        }
    }

    // The lookup over the file and over the same bytes in memory agree on
    // every code of the table, and on codes the table lacks.
    void fileAndMemoryAgree()
    {
        QFile file(shippedTable());
        QVERIFY(file.open(QIODevice::ReadOnly));
        RegionTableInMemory inMemory(file.readAll());
        RegionFile onDisk(shippedTable());
        QList<QString> codes;
        for (const Region &region : m_regions)
            codes << QStringLiteral("%1").arg(region.code, 6, 10, QLatin1Char('0'));
        codes << QStringLiteral("000000") << QStringLiteral("110199") << QStringLiteral("990000");
        for (const QString &code : codes) {
            const std::optional<QString> address = lookupRegion(code, onDisk);
            QVERIFY2(address, qPrintable(code));
            QCOMPARE(lookupRegion(code, inMemory), address);
        }
    }

private:
    QList<Region> m_regions;
};

QTEST_GUILESS_MAIN(TestRegionTable)
#include "tst_regiontable.moc"
