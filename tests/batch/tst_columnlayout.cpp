// Which column holds the numbers and whether the first row is a header:
// detected from the first rows, or as the user asks.

#include "batch/columnlayout.h"
#include "batch/failures.h"

#include <QTest>

using namespace qivaro::batch;

// Registers ColumnChoice as a metatype so QTest can carry it as a data column through addColumn
// and QFETCH.
Q_DECLARE_METATYPE(qivaro::batch::ColumnChoice)

namespace {
// Builds a row in which every cell is given false in its second field, unlike the hand-built rows
// further down that pass true for cells stored as numbers.
Row row(const QStringList &texts)
{
    Row cells;
    for (const QString &text : texts)
        cells.append(Cell{text, false});
    return cells;
}

// Turns each list of texts into one row, keeping their order; an empty list gives an empty table.
QList<Row> sheet(const QList<QStringList> &rows)
{
    QList<Row> result;
    for (const QStringList &texts : rows)
        result.append(row(texts));
    return result;
}

// A header row, then three data rows: column 1 holds two well-formed numbers and one cell that is
// not a number, and column 2 holds phone numbers, so detection should pick column 1 and see the
// header.
const QList<Row> WithHeader = sheet({{"姓名", "身份证号码", "电话"},
                                     {"张三", "110105491231002", "13800138000"},
                                     {"李四", "11010519491231002x", "13900139000"},
                                     {"王五", "坏号码", "13700137000"}});
} // namespace

class TestColumnLayout : public QObject {
    Q_OBJECT
private slots:
    // Each case gives the rows, the user's choice, the expected 0-based number column and whether
    // the first row is taken as a header; a default ColumnChoice asks for both to be detected.
    void chooses_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<ColumnChoice>("choice");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("header");
        QTest::newRow("detected, with its header") << WithHeader << ColumnChoice{} << 1 << true;
        QTest::newRow("one number per line, no header")
            << sheet({{"110105491231002"}, {"12345"}, {"11010519491231002X"}}) << ColumnChoice{} << 0 << false;
        QTest::newRow("first number is bad: still no header")
            << sheet({{"1101054912310"}, {"110105491231002"}}) << ColumnChoice{} << 0 << false;
        QTest::newRow("spaced and full-width numbers count")
            << sheet({{"a", "110105 491231 002"}, {"b", "１１０１０５４９１２３１００２"}}) << ColumnChoice{} << 1 << false;
        // Column 0 looks like a number in one row and column 1 in two, so column 1 is expected
        // even though column 0 comes first.
        QTest::newRow("most numbers wins over the leftmost")
            << sheet({{"110105491231002", "110105491231002"}, {"x", "110105491231002"}}) << ColumnChoice{} << 1 << false;
        // The second cell is passed true and holds a float form, yet it still counts towards
        // column 1, and the text row above it is then taken as a header.
        QTest::newRow("cells stored as numbers count")
            << QList<Row>{Row{Cell{"编号", false}, Cell{"号码", false}}, Row{Cell{"1", true}, Cell{"1.10105E+17", true}}}
            << ColumnChoice{} << 1 << true;
        // A column of fractions stored with their 16 or more digits is no
        // column of numbers that lost digits.
        QTest::newRow("a column of fractions before the numbers")
            << QList<Row>{Row{Cell{"0.3333333333333333", true}, Cell{"110105491231002", false}},
                          Row{Cell{"0.6666666666666666", true}, Cell{"11010519491231002X", false}},
                          Row{Cell{"0.0500000000000000000007", true}, Cell{"坏号码", false}}}
            << ColumnChoice{} << 1 << false;
        QTest::newRow("headers holding digits")
            << sheet({{"序号", "身份证号码(18位)"}, {"1", "110105491231002"}}) << ColumnChoice{} << 1 << true;
        QTest::newRow("a first number with a fault is data, digits and all")
            << sheet({{"11010519491231002"}, {"110105491231002"}}) << ColumnChoice{} << 0 << false;
        // The first field names a column and the second fixes the header; with the header forced
        // off, detection still picks column 1 and the header row is read as data.
        QTest::newRow("header forced off") << WithHeader << ColumnChoice{std::nullopt, false} << 1 << false;
        QTest::newRow("header forced on")
            << sheet({{"110105491231002"}, {"110105491231002"}}) << ColumnChoice{std::nullopt, true} << 0 << true;
        QTest::newRow("column by header text") << WithHeader << ColumnChoice{"电话", std::nullopt} << 2 << true;
        // Column numbers are counted from 1, so "3" is expected as index 2.
        QTest::newRow("column by number") << WithHeader << ColumnChoice{"3", std::nullopt} << 2 << true;
        QTest::newRow("column by number, no header")
            << sheet({{"1", "110105491231002"}}) << ColumnChoice{"2", std::nullopt} << 1 << false;
    }
    // A missing layout fails the case and prints the error that chooseColumns wrote.
    void chooses()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(ColumnChoice, choice);
        QFETCH(int, column);
        QFETCH(bool, header);
        QString error;
        const std::optional<ColumnLayout> layout = chooseColumns(rows, choice, &error);
        QVERIFY2(layout, qPrintable(error));
        QCOMPARE(layout->numberColumn, column);
        QCOMPARE(layout->header, header);
    }

    void refuses_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<ColumnChoice>("choice");
        QTest::addColumn<QString>("error");
        QTest::newRow("no numbers") << sheet({{"姓名"}, {"张三"}}) << ColumnChoice{} << failure::noNumberColumn();
        // An empty table is refused with the same message as a table with no numbers.
        QTest::newRow("empty table") << QList<Row>{} << ColumnChoice{} << failure::noNumberColumn();
        QTest::newRow("unknown header") << WithHeader << ColumnChoice{"证件号", std::nullopt} << failure::noSuchColumn(QStringLiteral("证件号"));
        // "0" is refused because columns count from 1, and "4" because the widest row has only
        // three cells.
        QTest::newRow("column 0") << WithHeader << ColumnChoice{"0", std::nullopt} << failure::noSuchColumn(QStringLiteral("0"));
        QTest::newRow("column past the widest row") << WithHeader << ColumnChoice{"4", std::nullopt} << failure::noSuchColumn(QStringLiteral("4"));
        // Once the header is forced off, header text can no longer name a column.
        QTest::newRow("header text without a header")
            << WithHeader << ColumnChoice{"身份证号码", false} << failure::noSuchColumn(QStringLiteral("身份证号码"));
    }
    // A refusal must both return no layout and write exactly the expected message.
    void refuses()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(ColumnChoice, choice);
        QFETCH(QString, error);
        QString said;
        QVERIFY(!chooseColumns(rows, choice, &said));
        QCOMPARE(said, error);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestColumnLayout)
#include "tst_columnlayout.moc"
