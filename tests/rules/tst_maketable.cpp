// The region table generator refuses a text source whose table the lookup
// could not search: codes out of order, a region without its province record
// before it, too few regions. A province may span any number of records. A refused source fails the build and leaves no
// table behind.

#include "workfolder.h"

#include <QProcess>
#include <QTest>

namespace {
// Twelve provinces of 300 records each, coded 88 to 99: enough records for
// the lookup, each within reach of its province.
QStringList fillerLines()
{
    QStringList lines;
    for (int province = 88; province <= 99; ++province) {
        for (int county = 0; county < 300; ++county)
            lines << QStringLiteral("%1%2\t地\tgb2260/200212").arg(province).arg(county, 4, 10, QLatin1Char('0'));
    }
    return lines;
}

// A source of header, lines for the regions of province 11, and the fillers.
QByteArray source(const QStringList &province11, const QString &header = QStringLiteral("code\tname\tfirst_seen"))
{
    return (QStringList{header} + province11 + fillerLines()).join(u'\n').toUtf8() + '\n';
}

// Province 110000 and counties numbered 1 to count.
QStringList provinceWithCounties(int count)
{
    QStringList lines{QStringLiteral("110000\t北京市\tgb2260/200212")};
    for (int county = 1; county <= count; ++county)
        lines << QStringLiteral("11%1\t县\tgb2260/200212").arg(county, 4, 10, QLatin1Char('0'));
    return lines;
}
} // namespace

class TestMakeTable : public QObject {
    Q_OBJECT
private slots:
    void buildsOrRefuses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("built");
        QTest::newRow("county 300 records after its province") << source(provinceWithCounties(300)) << true;
        QTest::newRow("county 301 records after its province") << source(provinceWithCounties(301)) << true;
        QTest::newRow("county 900 records after its province") << source(provinceWithCounties(900)) << true;
        QTest::newRow("codes not ascending")
            << source({QStringLiteral("110000\t北京市\tx"), QStringLiteral("110105\t朝阳区\tx"),
                       QStringLiteral("110101\t东城区\tx")})
            << false;
        QTest::newRow("code repeated")
            << source({QStringLiteral("110000\t北京市\tx"), QStringLiteral("110000\t北京\tx")}) << false;
        QTest::newRow("county without its province") << source({QStringLiteral("110101\t东城区\tx")}) << false;
        QTest::newRow("no header") << source(provinceWithCounties(1), QStringLiteral("110000\t北京市\tx")) << false;
        QTest::newRow("code of five digits") << source({QStringLiteral("11000\t北京市\tx")}) << false;
        QTest::newRow("name outside code page 936")
            << source({QStringLiteral("110000\t北京市\tx"), QStringLiteral("110101\t\U0001F600\tx")}) << false;
        QTest::newRow("too few regions") << QByteArray("code\tname\tfirst_seen\n110000\t北京市\tx\n") << false;
    }
    void buildsOrRefuses()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, built);
        WorkFolder folder;
        folder.write(QStringLiteral("regions.tsv"), text);
        QProcess tool;
        tool.start(QStringLiteral(MAKE_REGION_TABLE),
                   {folder.filePath(QStringLiteral("regions.tsv")), folder.filePath(QStringLiteral("table.dat"))});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode() == 0, built);
        QCOMPARE(folder.exists(QStringLiteral("table.dat")), built);
        if (!built)
            QVERIFY(!tool.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMakeTable)
#include "tst_maketable.moc"
