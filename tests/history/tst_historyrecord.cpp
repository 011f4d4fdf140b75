/*
 * Pins the exact bytes history::formatRecord produces and checks that appendHistory writes those
 * bytes to the file. formatRecord takes a record and the time text. Each line is quoted, ends in
 * CR LF and is in code page 936. An absent old or new number leaves its line out, and CR and LF
 * inside fields are dropped. Most expected rows are written as text and converted with gbk; the
 * first is given as raw bytes, so the conversion itself is checked too.
 */
#include "common/clock.h"
#include "common/codepage936.h"
#include "history/history.h"
#include "seamscripts.h"
#include "workfolder.h"

#include <QTest>

using namespace qivaro;
using namespace Qt::StringLiterals;
using history::HistoryRecord;

namespace {
// Passed straight to formatRecord, so these rows need no fixed clock.
const QString Moment = QStringLiteral("2026/12/12 23:45:17");

// The numbers are optionals; std::nullopt stands for a number the record does not have, which
// drops its line.
HistoryRecord record(std::optional<QString> oldNumber, std::optional<QString> newNumber,
                     const QString &address, const QString &birthday, const QString &sex)
{
    return {std::move(oldNumber), std::move(newNumber), address, birthday, sex};
}

// Turns readable expected text into code page 936 bytes to compare with formatRecord's output.
QByteArray gbk(const QString &text) { return toCodePage936(text); }
} // namespace

class TestHistoryRecord : public QObject {
    Q_OBJECT
private slots:
    void formatsRecord_data()
    {
        QTest::addColumn<HistoryRecord>("record");
        QTest::addColumn<QByteArray>("expected");

        // Seven lines: time, old number, new number, address, birthday, sex and the closing
        // dashes. They are spelled out as bytes so that a fault shared by gbk and formatRecord
        // cannot go unseen.
        QTest::newRow("upgrade: seven lines, exact code page 936 bytes")
            << record(u"110105491231002"_s, u"11010519491231002x"_s, u"北京市朝阳区"_s,
                      u"1949 年 12 月 31 日"_s, u"女"_s)
            << QByteArray("\"\xca\xb1\xbc\xe4\xa3\xba  2026/12/12 23:45:17\"\r\n"
                          "\"\xbe\xc9\xc9\xed\xb7\xdd\xd6\xa4\xba\xc5\xa3\xba" "110105491231002\"\r\n"
                          "\"\xd0\xc2\xc9\xed\xb7\xdd\xd6\xa4\xba\xc5\xa3\xba" "11010519491231002x\"\r\n"
                          "\"\xb5\xd8\xd6\xb7\xa3\xba  \xb1\xb1\xbe\xa9\xca\xd0\xb3\xaf\xd1\xf4\xc7\xf8\"\r\n"
                          "\"\xc9\xfa\xc8\xd5\xa3\xba  1949 \xc4\xea 12 \xd4\xc2 31 \xc8\xd5\"\r\n"
                          "\"\xd0\xd4\xb1\xf0\xa3\xba  \xc5\xae\"\r\n"
                          "\"------------------------------\"\r\n");

        // Without a new number its line is absent, leaving six lines.
        QTest::newRow("query of 15 characters: old number only")
            << record(u"110105491231002"_s, std::nullopt, u"北京市朝阳区"_s,
                      u"1949 年 12 月 31 日"_s, u"女"_s)
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"旧身份证号：110105491231002\"\r\n"
                   "\"地址：  北京市朝阳区\"\r\n"
                   "\"生日：  1949 年 12 月 31 日\"\r\n"
                   "\"性别：  女\"\r\n"
                   "\"------------------------------\"\r\n"_s);

        // Only the new number's line, and its check character keeps the upper-case X it was given.
        QTest::newRow("query of 18 characters: new number only")
            << record(std::nullopt, u"11010519491231002X"_s, u"北京市朝阳区"_s,
                      u"1949 年 12 月 31 日"_s, u"女"_s)
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"新身份证号：11010519491231002X\"\r\n"
                   "\"地址：  北京市朝阳区\"\r\n"
                   "\"生日：  1949 年 12 月 31 日\"\r\n"
                   "\"性别：  女\"\r\n"
                   "\"------------------------------\"\r\n"_s);

        // Empty fields still get their labels and two spaces, followed at once by the closing
        // quote.
        QTest::newRow("query of another length: neither number, empty fields")
            << record(std::nullopt, std::nullopt, QString(), QString(), QString())
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"地址：  \"\r\n"
                   "\"生日：  \"\r\n"
                   "\"性别：  \"\r\n"
                   "\"------------------------------\"\r\n"_s);

        // Only the leading spaces go; inner and trailing ones stay.
        QTest::newRow("birthday with leading spaces")
            << record(std::nullopt, std::nullopt, u"天津市"_s, u"   1980 年 1 月 2 日 "_s, u"男"_s)
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"地址：  天津市\"\r\n"
                   "\"生日：  1980 年 1 月 2 日 \"\r\n"
                   "\"性别：  男\"\r\n"
                   "\"------------------------------\"\r\n"_s);

        // Each character the code page lacks becomes one '?'; the lines keep
        // their quotation marks and line ends.
        QTest::newRow("characters outside code page 936")
            << record(std::nullopt, std::nullopt, u"𠀀村😀"_s, u"🎂"_s, u"男"_s)
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"地址：  ?村?\"\r\n"
                   "\"生日：  ?\"\r\n"
                   "\"性别：  男\"\r\n"
                   "\"------------------------------\"\r\n"_s);

        // Nothing is escaped: a field holding one quote gives two quotes in a row before the line
        // end, and tab, vertical tab and code 1 pass through unchanged.
        QTest::newRow("quotes and control characters are written as they are")
            << record(std::nullopt, std::nullopt, u"a\"b\tc\x0b" "d"_s, u"\""_s, u"\x01"_s)
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"地址：  a\"b\tc\x0b" "d\"\r\n"
                   "\"生日：  \"\"\r\n"
                   "\"性别：  \x01\"\r\n"
                   "\"------------------------------\"\r\n"_s);

        // A line break pasted into a field would forge lines of its own: CR
        // and LF are left out, wherever they stand, and the record keeps its
        // own lines.
        QTest::newRow("line breaks in fields forge no lines")
            << record(u"110105491231002\r\n"_s, u"\n11010519491231002x"_s,
                      u"北京市\r\n\"地址：  伪造\"\r\n\"生日：  1980"_s, u"1949 年\r12 月 31 日"_s,
                      u"女\n\r"_s)
            << gbk(u"\"时间：  2026/12/12 23:45:17\"\r\n"
                   "\"旧身份证号：110105491231002\"\r\n"
                   "\"新身份证号：11010519491231002x\"\r\n"
                   "\"地址：  北京市\"地址：  伪造\"\"生日：  1980\"\r\n"
                   "\"生日：  1949 年12 月 31 日\"\r\n"
                   "\"性别：  女\"\r\n"
                   "\"------------------------------\"\r\n"_s);
    }
    // Whole byte arrays are compared, so any difference in spacing, quoting, encoding or line ends
    // fails.
    void formatsRecord()
    {
        QFETCH(HistoryRecord, record);
        QFETCH(QByteArray, expected);
        QCOMPARE(history::formatRecord(record, Moment), expected);
    }

    void twoUpgradesInARowGiveTwoBlocksOfSeven()
    {
        WorkFolder folder;
        const QDateTime moment(QDate(2026, 12, 12), QTime(23, 45, 17));
        // The clock must read moment during both appends for the comparison with the stamp built
        // from it below to hold.
        const FixedClock fixed(moment);
        const HistoryRecord first = record(u"110105491231002"_s, u"11010519491231002x"_s,
                                           u"北京市朝阳区"_s, u"1949 年 12 月 31 日"_s, u"女"_s);
        const HistoryRecord second = record(u"120101800102001"_s, u"120101198001020013"_s,
                                            u"天津市和平区"_s, u"1980 年 01 月 02 日"_s, u"男"_s);
        QVERIFY(history::appendHistory(history::UpgradeHistoryFile, first)
                && history::appendHistory(history::UpgradeHistoryFile, second));

        const QByteArray bytes = folder.read(history::UpgradeHistoryFile);
        const QString stamp = clock::dateTimeText(moment);
        // The file is the two formatted records back to back, with nothing before, between or
        // after them.
        QCOMPARE(bytes, history::formatRecord(first, stamp) + history::formatRecord(second, stamp));
        // Splitting at LF leaves a CR at the end of each line: 14 lines, seven per record, give 15
        // pieces, the last of them empty.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 15); // fourteen lines and nothing after the last CR LF
        QVERIFY(lines.last().isEmpty());
        QVERIFY(lines[0].startsWith(gbk(u"\"时间：  "_s + stamp)));
        // Index 6 is the seventh line, which closes the first record; index 13 closes the second.
        QCOMPARE(lines[6], QByteArray("\"------------------------------\"\r"));
        QCOMPARE(lines[13], QByteArray("\"------------------------------\"\r"));
    }
};

QTEST_GUILESS_MAIN(TestHistoryRecord)
#include "tst_historyrecord.moc"
