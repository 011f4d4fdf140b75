#include "regiontablefixture.h"
#include "workfolder.h"

#include "common/codepage936.h"
#include "rules/regionlookup.h"
#include "rules/regiontableinmemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

using namespace qivaro::rules;
using fixture::record;

namespace {
// The records the main table holds from record 1753 on, with what each group
// shows.
QList<QByteArray> mainTableMiddle()
{
    QList<QByteArray> r;
    // Province, prefecture, county.
    r << record("110000 北京市") << record("110100 市辖区") << record("110101 东城区");
    // Province and prefecture, no county 120105.
    r << record("120000 天津市") << record("120100 市辖区") << record("120101 和平区");
    // County at record province + 300: the last record the scan reads.
    r << record("130000 河北省") << record("130100 石家庄市") << fixture::fillers("130101", 298)
      << record("130102 边界县");
    // County at record province + 301: past the end of a scan of 300 records.
    r << record("140000 山西省") << record("140100 太原市") << fixture::fillers("140101", 299)
      << record("140102 远县");
    // Leading spaces go, tabs, ideographic spaces and trailing spaces stay.
    r << record("150000   内蒙古自治区") << record("150100 \t呼和浩特市") << record("150102 　新城区")
      << record("150103 回民区  ");
    // Prefecture and county records without their province.
    r << record("210100 沈阳市") << record("210101 和平区");
    // A prefecture whose raw name repeats the province's is not added.
    r << record("310000 上海市") << record("310100 上海市") << record("310101 黄浦区");
    // A county whose raw name repeats the prefecture's is not added, and the
    // scan runs on to a later record of the same code.
    r << record("320000 江苏省") << record("320100 南京市") << record("320101 南京市")
      << record("320101 玄武区");
    // Names differing only in a leading space are different names.
    r << record("330000 浙江省") << record("330100  浙江省");
    // Characters 1-3 + "000" equals the prefecture code when digit 4 is 0;
    // with digits 3 and 4 both non-zero it is another prefecture's code and
    // no target.
    r << record("440000 广东省") << record("440100 丁") << record("440101 戊") << record("441000 甲")
      << record("441100 乙") << record("441101 丙");
    return r;
}

QString regionFile()
{
    return QFileInfo(RegionFileName).absoluteFilePath();
}

// The same lookup over fileBytes held in memory.
std::optional<QString> inMemory(const QString &number, const QByteArray &fileBytes)
{
    RegionTableInMemory table(fileBytes);
    return lookupRegion(number, table);
}
} // namespace

class TestRegionLookup : public QObject {
    Q_OBJECT
private slots:
    void findsAddressInTable_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::newRow("county: three names, no trailing space") << "110101491231002" << "北京市 市辖区 东城区";
        QTest::newRow("new number: first six characters") << "11010119491231002x" << "北京市 市辖区 东城区";
        QTest::newRow("county absent") << "120105" << "天津市 市辖区 ";
        QTest::newRow("prefecture named directly") << "120100" << "天津市 市辖区 ";
        QTest::newRow("province named directly") << "120000" << "天津市 ";
        QTest::newRow("county at province + 300") << "130102" << "河北省 石家庄市 边界县";
        QTest::newRow("county at province + 301") << "140102" << "山西省 太原市 远县";
        QTest::newRow("only spaces stripped") << "150102" << "内蒙古自治区 \t呼和浩特市 　新城区";
        QTest::newRow("trailing spaces kept") << "150103" << "内蒙古自治区 \t呼和浩特市 回民区  ";
        QTest::newRow("no province") << "210101" << RegionNotFound;
        QTest::newRow("province code unknown") << "990101" << RegionNotFound;
        QTest::newRow("prefecture repeats province") << "310101" << "上海市 黄浦区";
        QTest::newRow("county repeats prefecture") << "320101" << "江苏省 南京市 玄武区";
        QTest::newRow("raw names compared") << "330100" << "浙江省 浙江省 ";
        QTest::newRow("digits 3 and 4 non-zero: no other prefecture") << "441101" << "广东省 乙 丙";
        QTest::newRow("digit 4 zero: one record, two targets") << "441000" << "广东省 甲 ";
        QTest::newRow("digit 3 zero: the province is not added twice") << "440101" << "广东省 丁 戊";
        QTest::newRow("00 finds no province") << "000000" << RegionNotFound;
    }
    void findsAddressInTable()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        WorkFolder folder;
        folder.write(RegionFileName, fixture::table(mainTableMiddle()));
        const std::optional<QString> found = lookupRegion(number);
        QVERIFY(found);
        QCOMPARE(*found, address);
        QCOMPARE(inMemory(number, folder.read(RegionFileName)), found);
    }

    // Records that a proper table never holds are read as described in
    // rules/regionrecord.h; the lookup goes on and the program with it.
    void readsBadRecords_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        const QByteArray province = record("110000 北京市");
        const QByteArray county = record("110101 东城区");
        const QByteArray name = qivaro::toCodePage936(u"110100 市辖区");
        auto withPrefecture = [&](const QByteArray &prefecture) {
            return fixture::table({province, prefecture, county});
        };
        QTest::newRow("value type 3 reads empty")
            << withPrefecture(fixture::rawRecord(3, name.size(), name)) << "110101" << "北京市 东城区";
        QTest::newRow("empty value") << withPrefecture(fixture::rawRecord(0, 0, {})) << "110101" << "北京市 东城区";
        QTest::newRow("count 125 reads empty")
            << withPrefecture(fixture::rawRecord(8, 125, name)) << "110101" << "北京市 东城区";
        QTest::newRow("count 65535 reads empty")
            << withPrefecture(fixture::rawRecord(8, 65535, name)) << "110101" << "北京市 东城区";
        QTest::newRow("count 124 is read")
            << withPrefecture(fixture::rawRecord(8, 124, name + QByteArray(124 - name.size(), ' ')))
            << "110101" << "北京市 市辖区" + QString(124 - name.size(), u' ') + " 东城区";
        QTest::newRow("bytes not code page 936 decode as U+FFFD")
            << withPrefecture(fixture::rawRecord(8, 10, "110100 \x81\x20" "A")) << "110101"
            << QString::fromUtf8("北京市 \uFFFD A 东城区");
        QTest::newRow("code with a letter reads its leading digits")
            << withPrefecture(record("1101a0 市辖区")) << "110101" << "北京市 东城区";
        QTest::newRow("code text shorter than six")
            << withPrefecture(fixture::rawRecord(8, 4, "1101")) << "110101" << "北京市 东城区";
        QTest::newRow("leading digits can meet a target")
            << fixture::table({record("010000 某省"), record("11011x 某县")}) << "011011" << "某省 某县";
        QTest::newRow("bad province record: search goes on, finds nothing")
            << fixture::table({fixture::rawRecord(3, 13, "110000 abcdef"), county}) << "110101" << RegionNotFound;
        QTest::newRow("file ends inside the county record")
            << fixture::table({province, record("110100 市辖区"), county}).left(1754 * 128 + 10)
            << "110101" << "北京市 市辖区 ";
        QTest::newRow("shorter than one record") << QByteArray(50, '\x08') << "110101" << RegionNotFound;
        QTest::newRow("shorter than one record, 00") << QByteArray(50, '\x08') << "001234" << " ";
        QTest::newRow("three records") << fixture::file({province, record("110100 市辖区"), county})
                                       << "110101" << RegionNotFound;
        QTest::newRow("three records, 00") << fixture::file({province, record("110100 市辖区"), county})
                                           << "000000" << " ";
        QTest::newRow("unsorted: the search turns away from the province")
            << fixture::table({record("210000 辽宁省"), province, county}) << "110101" << RegionNotFound;
    }
    void readsBadRecords()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(QString, address);
        WorkFolder folder;
        folder.write(RegionFileName, file);
        const std::optional<QString> found = lookupRegion(number);
        QVERIFY(found);
        QCOMPARE(*found, address);
        QCOMPARE(folder.read(RegionFileName), file); // read, never written
        QCOMPARE(inMemory(number, file), found);
    }

    // A table longer than 3505 records is searched to its last whole record,
    // so provinces sorted after record 3505 are found; one of 3505 records or
    // fewer is searched as before.
    void searchesLongerTableToItsEnd_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        const QList<QByteArray> before = fixture::fillers(QStringLiteral("000001"), 3505);
        const QByteArray longer = fixture::file(before + QList<QByteArray>{
            record("710000 台湾省"), record("810000 香港特别行政区"), record("810001 中西区")});
        QTest::newRow("province at record 3506") << longer << "710000" << "台湾省 ";
        QTest::newRow("county at the last record") << longer << "810001491231002" << "香港特别行政区 中西区";
        QTest::newRow("a part record after the last is not searched")
            << fixture::file(before) + record("710000 台湾省").left(100) << "710000" << RegionNotFound;
        const QList<QByteArray> shorter = fixture::fillers(QStringLiteral("000001"), 3504);
        QTest::newRow("record 3505 of 3505 is found")
            << fixture::file(shorter + QList<QByteArray>{record("710000 台湾省")}) << "710000" << "台湾省 ";
        QTest::newRow("none past a short table's records")
            << fixture::file(shorter.mid(0, 100) + QList<QByteArray>{record("710000 台湾省")}) << "710000"
            << RegionNotFound;
    }
    void searchesLongerTableToItsEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(QString, address);
        WorkFolder folder;
        folder.write(RegionFileName, file);
        QCOMPARE(lookupRegion(number), std::optional<QString>(address));
        QCOMPARE(inMemory(number, file), std::optional<QString>(address));
    }

    // The scan runs from the province record to the record of the next
    // province or to the end of the file, however many records that is; it reads them 512 at a time.
    void scanRunsToTheNextProvince_data()
    {
        QTest::addColumn<int>("offset"); // the county's record, counted from the province record
        QTest::addColumn<bool>("endOfFile"); // the file ends with the county's record
        QTest::addColumn<QString>("address");
        const QString found = QStringLiteral("四川省 成都市 远县");
        for (int offset : {2, 495, 511, 512, 513, 1024, 1025, 1800}) {
            QTest::addRow("county at province + %d", offset) << offset << false << found;
            QTest::addRow("county at province + %d, the last record", offset) << offset << true << found;
        }
    }
    void scanRunsToTheNextProvince()
    {
        QFETCH(int, offset);
        QFETCH(bool, endOfFile);
        QFETCH(QString, address);
        QList<QByteArray> middle{record("510000 四川省"), record("510100 成都市")};
        middle += fixture::fillers("510101", offset - 2);
        middle << record("510102 远县");
        // The province record lies at record 1753, where the search looks
        // first; after the next province come fillers coded 999999, up to
        // the 3505 records the search needs to find that province too.
        int total = 1752 + int(middle.size());
        if (!endOfFile) {
            middle << record("520000 贵州省") << record("520101 南明区");
            total = std::max(3505, total + 2);
        }
        const QByteArray file = fixture::table(middle, total);
        WorkFolder folder;
        folder.write(RegionFileName, file);
        QCOMPARE(lookupRegion(u"510102"), std::optional<QString>(address));
        QCOMPARE(inMemory("510102", file), std::optional<QString>(address));
        QCOMPARE(lookupRegion(u"520101"), std::optional<QString>(endOfFile ? RegionNotFound : "贵州省 南明区"));
    }

    // The scan ends at the record of a later province: a record after it is
    // not read even where it holds a target (only an unsorted table has one
    // there). Any other record out of place lets it go on, as the scan of a
    // province's first 300 records always did.
    void scanEndsAtLaterProvince_data()
    {
        QTest::addColumn<QByteArray>("after"); // the record that ends the scan
        QTest::addColumn<QString>("address");
        QTest::newRow("next province's record") << record("520000 贵州省") << "四川省 成都市 ";
        QTest::newRow("a later province's record") << record("530000 云南省") << "四川省 成都市 ";
        QTest::newRow("a later province's county: scan goes on") << record("530101 某区") << "四川省 成都市 远县";
        QTest::newRow("empty record: no code, scan goes on") << fixture::rawRecord(0, 0, {}) << "四川省 成都市 远县";
        QTest::newRow("lower province: scan goes on") << record("500000 重庆市") << "四川省 成都市 远县";
    }
    void scanEndsAtLaterProvince()
    {
        QFETCH(QByteArray, after);
        QFETCH(QString, address);
        const QByteArray file = fixture::table(
            {record("510000 四川省"), record("510100 成都市"), after, record("510102 远县")});
        WorkFolder folder;
        folder.write(RegionFileName, file);
        QCOMPARE(lookupRegion(u"510102"), std::optional<QString>(address));
        QCOMPARE(inMemory("510102", file), std::optional<QString>(address));
    }

    // A missing file is created empty; on it only numbers beginning 00 find
    // a province, the first empty record read, and yield a single space.
    void missingFileIsCreatedEmpty_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::newRow("110101") << "110101" << RegionNotFound;
        QTest::newRow("990000") << "990000" << RegionNotFound;
        QTest::newRow("000000") << "000000" << " ";
        QTest::newRow("001234") << "001234" << " ";
    }
    void missingFileIsCreatedEmpty()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        WorkFolder folder;
        const std::optional<QString> found = lookupRegion(number);
        QVERIFY(found);
        QCOMPARE(*found, address);
        QCOMPARE(inMemory(number, {}), found);
        QVERIFY(folder.exists(RegionFileName));
        QCOMPARE(QFileInfo(folder.filePath(RegionFileName)).size(), 0);
    }

    void failsWhenFileCannotBeRead()
    {
        WorkFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(RegionFileName));
        QVERIFY(!lookupRegion(u"110101"));
        QVERIFY(QFileInfo(regionFile()).isDir());

#ifndef Q_OS_WIN // FIFOs
        const QString fifo = folder.filePath(QStringLiteral("fifo.dat"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!lookupRegion(u"110101", fifo)); // returns at once
#endif

        QVERIFY(!lookupRegion(u"110101", folder.filePath(QStringLiteral("no-such-folder/x.dat"))));
    }

    void findsRealAddressesInShippedTable_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::newRow("Beijing county") << "110105491231002" << "北京市 市辖区 朝阳区";
        QTest::newRow("Beijing county of 县") << "110228" << "北京市 县 密云县";
        QTest::newRow("first record") << "110000" << "北京市 ";
        QTest::newRow("prefecture") << "110100" << "北京市 市辖区 ";
        QTest::newRow("Sichuan") << "510104" << "四川省 成都市 锦江区";
        QTest::newRow("county past record 3505")
            << "659004" << "新疆维吾尔自治区 省直辖行政单位 五家渠市";
        // Codes used only before 2002, with their prefecture of the time.
        QTest::newRow("昌平县 until 1999, old number") << "110221500101001" << "北京市 县 昌平县";
        QTest::newRow("南川县 of 涪陵地区 until 1994, old number")
            << "512323700101004" << "四川省 涪陵地区 南川县";
        QTest::newRow("长寿县 of 四川省重庆市 until 1997, old number")
            << "510221700101004" << "四川省 重庆市 长寿县";
        QTest::newRow("a code no source knows, old number") << "110202700101003" << "北京市 县 ";
        // 四川省 spans 495 records, 河北省 407, 广东省 389.
        QTest::newRow("罗定市, 388 records after 广东省") << "445381" << "广东省 云浮市 罗定市";
        QTest::newRow("Sichuan's last record, 494 after its province") << "519004" << "四川省 峨眉山市";
        QTest::newRow("a county of 2023") << "540481" << "西藏自治区 林芝市 米林市";
        QTest::newRow("respelled prefecture of 2002") << "371702" << "山东省 菏泽市 牡丹区";
        QTest::newRow("Zhenjiang, not Yangzhou") << "321102199001010012" << "江苏省 镇江市 京口区";
        QTest::newRow("Zhenjiang, old number") << "321102800101001" << "江苏省 镇江市 京口区";
        QTest::newRow("Hengshui, not Langfang") << "131102" << "河北省 衡水市 桃城区";
        QTest::newRow("Chuzhou, not Huangshan") << "341102" << "安徽省 滁州市 琅琊区";
        QTest::newRow("county of 2013") << "320117" << "江苏省 南京市 溧水区";
        QTest::newRow("county of 2016") << "500154" << "重庆市 市辖区 开州区";
        QTest::newRow("Taiwan") << "710000" << "台湾省 ";
        QTest::newRow("Hong Kong residence permit") << "810000199001010018" << "香港特别行政区 ";
        QTest::newRow("Macao") << "820000" << "澳门特别行政区 ";
        QTest::newRow("no such province") << "000000" << RegionNotFound;
    }
    void findsRealAddressesInShippedTable()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        const std::optional<QString> found = lookupRegion(number, QString::fromUtf8(QIVARO_REGION_TABLE));
        QVERIFY(found);
        QCOMPARE(*found, address);
    }
};

QTEST_GUILESS_MAIN(TestRegionLookup)
#include "tst_regionlookup.moc"
