// The region code file the build makes, checked as a whole against what the
// lookup needs of it, against the regions of 2002 it grew from, and against
// the history of region codes since 1981 it holds.

#include "common/codepage936.h"
#include "common/storedtext.h"
#include "rules/regionfile.h"
#include "rules/regionlookup.h"
#include "rules/regionrecord.h"
#include "rules/regionstoday.h"
#include "rules/regiontableinmemory.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <algorithm>

using namespace qivaro;
using namespace Qt::StringLiterals;

namespace {
using namespace qivaro::rules;

constexpr int RecordSize = 128;
constexpr int SearchedRecords = 3505;

QString shippedTable()
{
    return QString::fromUtf8(QIVARO_REGION_TABLE);
}

// The names of 2002 that wrote a stand-in for a character the list lacked,
// and the later spelling the table has instead (data/README.md lists them).
struct Respelling {
    QString code;
    QString name2002;
    QString name;
};
const QList<Respelling> Respellings{
    {"371700", "荷泽市", "菏泽市"}, {"341302", "墉桥区", "埇桥区"}, {"410304", "廛河回族区", "瀍河回族区"},
    {"411502", "师河区", "浉河区"}, {"420104", "乔口区", "硚口区"}, {"420505", "虎亭区", "猇亭区"},
    {"450331", "荔蒲县", "荔浦县"}, {"451402", "江洲区", "江州区"}, {"511681", "华莹市", "华蓥市"},
};

// The lines of a tab-separated text source after its header, split.
QList<QStringList> sourceLines(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<QStringList> lines;
    for (const QString &line : QString::fromUtf8(source.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(1))
        lines << line.split(u'\t');
    return lines;
}

// The regions the text source marks as first seen in GB/T 2260-2002, in the
// source's order: code and name, the respelled ones with their name of 2002.
QList<std::pair<QString, QString>> regions2002()
{
    QList<std::pair<QString, QString>> regions;
    for (const QStringList &fields : sourceLines(QString::fromUtf8(QIVARO_REGION_SOURCE))) {
        if (!fields.value(2).startsWith(QStringLiteral("gb2260/200212")))
            continue;
        QString name = fields[1];
        for (const Respelling &respelling : Respellings) {
            if (respelling.code == fields[0] && respelling.name == name)
                name = respelling.name2002;
        }
        regions.append({fields[0], name});
    }
    return regions;
}

// The region code file of the regions of 2002 with their names of 2002.
QByteArray table2002()
{
    QByteArray table;
    for (const auto &[code, name] : regions2002())
        table += makeRegionRecord(code, name).value_or(QByteArray());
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
    // Taiwan, Hong Kong and Macao; each record lies after its province's
    // record, where the scan that starts there finds it.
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
            QVERIFY2(i >= provinceRecord.value(province), qPrintable(QString::number(m_regions[i].code)));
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
    // them reads, but for the listed respellings: each code of 2002 gives the
    // address it has in a table of 2002 alone, with the names of 2002, the
    // respelled names written the later way.
    void regionsOf2002KeepTheirAddresses()
    {
        RegionTableInMemory only2002(table2002());
        QCOMPARE(only2002.recordCount(), std::optional<int>(3510));
        RegionFile shipped(shippedTable());
        int respelled = 0;
        for (const auto &[code, name] : regions2002()) {
            const std::optional<QString> address = lookupRegion(code, shipped);
            QVERIFY2(address && !address->endsWith(RegionNotFound), qPrintable(code));
            QString address2002 = lookupRegion(code, only2002).value();
            for (const Respelling &respelling : Respellings)
                address2002.replace(respelling.name2002, respelling.name);
            respelled += address2002 != lookupRegion(code, only2002).value();
            QCOMPARE(*address, address2002);
        }
        // 371700 and the ten codes of 2002 under it, and the eight others.
        QCOMPARE(respelled, 11 + 8);
    }

    // The source respells exactly the listed names of 2002, each the way a
    // later revision writes it.
    void respellingsAreTheListedOnes()
    {
        QList<Respelling> found;
        for (const QStringList &fields : sourceLines(QString::fromUtf8(QIVARO_REGION_SOURCE))) {
            if (fields[2].startsWith(QStringLiteral("gb2260/200212, spelled as in gb2260/")))
                found.append({fields[0], QString(), fields[1]});
        }
        QCOMPARE(found.size(), Respellings.size());
        for (int i = 0; i < found.size(); ++i) {
            const auto listed = std::find_if(Respellings.cbegin(), Respellings.cend(),
                                             [&](const Respelling &r) { return r.code == found[i].code; });
            QVERIFY2(listed != Respellings.cend(), qPrintable(found[i].code));
            QCOMPARE(found[i].name, listed->name);
        }
    }

    // Every code of the history since 1981 is found, down to its own name:
    // the address ends with the name the table gives the code (followed by a
    // space for a province or prefecture). One cannot be: 320882 淮安市, a
    // county-level city until 2001, lies under 320800, whose name since 2001
    // is 淮安市 too, and the lookup adds no name that repeats the one before.
    void everyCodeOfTheHistoryIsFound()
    {
        QHash<QString, QString> names;
        for (const Region &region : m_regions)
            names.insert(QStringLiteral("%1").arg(region.code, 6, 10, QLatin1Char('0')), region.name);
        const QList<QStringList> history = sourceLines(QString::fromUtf8(QIVARO_REGIONS_TODAY));
        QCOMPARE(history.size(), 6450);
        RegionFile shipped(shippedTable());
        for (const QStringList &fields : history) {
            const QString &code = fields[0];
            QVERIFY2(names.contains(code), qPrintable(code));
            const std::optional<QString> address = lookupRegion(code, shipped);
            QVERIFY2(address, qPrintable(code));
            if (code == QStringLiteral("320882")) {
                QCOMPARE(*address, QStringLiteral("江苏省 淮安市 "));
                continue;
            }
            const QString name = code.endsWith(QStringLiteral("00")) ? names[code] + u' ' : names[code];
            QVERIFY2(address->endsWith(u' ' + name) || *address == name,
                     qPrintable(code + QStringLiteral(": ") + *address));
        }
    }

    // The codes in use today are those the history's line names, for every
    // line; a code without a line, or no code at all, has none.
    void codesTodayAreTheHistorys()
    {
        for (const QStringList &fields : sourceLines(QString::fromUtf8(QIVARO_REGIONS_TODAY)))
            QCOMPARE(regionCodesToday(fields[0]), fields.value(1).split(u';', Qt::SkipEmptyParts));
        for (const QString &none : {u"110202"_s, u"11010"_s, u"1101051"_s, u"11010x"_s, u""_s})
            QCOMPARE(regionCodesToday(none), QStringList());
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
