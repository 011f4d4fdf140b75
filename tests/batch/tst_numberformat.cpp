// Number format codes shown as a spreadsheet shows them: the cells a user saw
// in a workbook are the cells a result holds.

#include "batch/numberformat.h"

#include <QTest>

using namespace qivaro::batch;
using namespace Qt::StringLiterals;

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void formats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        // Dates: 14611 is 1940-01-01; 60 is the 29 February 1900 workbooks count.
        QTest::newRow("ISO date") << 14611.0 << u"yyyy-mm-dd"_s << u"1940-01-01"_s;
        QTest::newRow("LibreOffice's escaped ISO date") << 14611.0 << u"YYYY\\-MM\\-DD"_s << u"1940-01-01"_s;
        QTest::newRow("Chinese date") << 14611.0 << u"yyyy\"年\"m\"月\"d\"日\""_s << u"1940年1月1日"_s;
        // Format 14 is built in and has no code in the workbook. builtInNumberFormat supplies
        // yyyy/m/d, which tst_readers also expects, so month and day show without leading zeros.
        QTest::newRow("short date of Excel's number 14") << 45322.0 << builtInNumberFormat(14) << u"2024/1/31"_s;
        // An m right after h means minutes, not months: 0.75 of a day is 18:00.
        QTest::newRow("date and time, minutes after hours")
            << 45322.75 << u"yyyy/m/d h:mm"_s << u"2024/1/31 18:00"_s;
        // 0.5003472222222222 days is 43,230 seconds, which is 12:00:30, and noon counts as PM.
        QTest::newRow("time with seconds, AM/PM") << 0.5003472222222222 << u"h:mm:ss AM/PM"_s << u"12:00:30 PM"_s;
        QTest::newRow("上午/下午") << 0.25 << builtInNumberFormat(34) << u"上午6时00分"_s;
        QTest::newRow("weekday in Chinese") << 14611.0 << u"aaaa"_s << u"星期一"_s;
        // A serial past the last date shows as a plain number instead. So does a negative serial
        // in the next row.
        QTest::newRow("no date beyond 9999-12-31") << 1e300 << u"yyyy-mm-dd"_s << u"1e+300"_s;
        QTest::newRow("no date before day 0") << -1.0 << u"yyyy-mm-dd"_s << u"-1"_s;
        // Day 59 falls just before the 29 February that day 60 stands for, so no day has been
        // skipped yet.
        QTest::newRow("before March 1900") << 59.0 << u"yyyy-mm-dd"_s << u"1900-02-28"_s;
        // Currency, thousands and decimals.
        QTest::newRow("yuan in quotation marks") << 1000.5 << u"\"¥\"#,##0.00"_s << u"¥1,000.50"_s;
        QTest::newRow("yuan by locale") << 1000.5 << u"[$¥-804]#,##0.00"_s << u"¥1,000.50"_s;
        QTest::newRow("negative yuan, Excel's number 8") << -1000.5 << builtInNumberFormat(8) << u"¥-1,000.50"_s;
        // A second section is used for negatives and carries its own sign, so no minus is added.
        QTest::newRow("negative in parentheses") << -3.0 << u"0.0;(0.0)"_s << u"(3.0)"_s;
        QTest::newRow("zero section") << 0.0 << u"0;-0;\"-\""_s << u"-"_s;
        QTest::newRow("one section, minus added") << -2.5 << u"0.00"_s << u"-2.50"_s;
        QTest::newRow("thousands") << 1234567.0 << u"#,##0"_s << u"1,234,567"_s;
        QTest::newRow("optional decimals") << 2.5 << u"0.##"_s << u"2.5"_s;
        // The double nearest 2.345 lies just below it, so one decimal gives 2.3.
        QTest::newRow("rounded") << 2.345 << u"0.0"_s << u"2.3"_s;
        // A comma at the end of the digits divides by 1,000: 1,234,567 becomes 1,234.567, which
        // rounds to 1,235.
        QTest::newRow("scaled by a thousand") << 1234567.0 << u"#,##0,\"千\""_s << u"1,235千"_s;
        // Percent, as LibreOffice writes it and as Gnumeric stores the value.
        QTest::newRow("percent") << 0.05 << u"0%"_s << u"5%"_s;
        QTest::newRow("percent with a space") << 0.05 << u"0\\ %"_s << u"5 %"_s;
        QTest::newRow("percent of Gnumeric's 0.05") << 0.0500000000000000000007 << u"0.00%"_s << u"5.00%"_s;
        // 123456 is 1.23456 × 10^5, cut to two decimals.
        QTest::newRow("exponent") << 123456.0 << u"0.00E+00"_s << u"1.23E+05"_s;
        QTest::newRow("colour left out") << 7.0 << u"[Red]0"_s << u"7"_s;
        QTest::newRow("text format shows the number") << 42.0 << u"@"_s << u"42"_s;
    }
    void formats()
    {
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(formatNumber(value, code), shown);
    }

    void workbooksOf1904()
    {
        // The third argument selects the 1904 date system, where serial 0 is the first day of
        // 1904.
        QCOMPARE(formatNumber(0, u"yyyy-mm-dd"_s, true), u"1904-01-01"_s);
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
