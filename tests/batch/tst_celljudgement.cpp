// What batch work writes for one cell, over the shipped region table: the
// windows' verdicts and details for the same numbers, the document types, the
// warnings that never change the verdict, and the cleaning of cell text.

#include "batch/regionaddresscache.h"
#include "batch/nationalities.h"
#include "batch/celljudgement.h"
#include "batch/resulttexts.h"
#include "rules/regiontableinmemory.h"

#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <thread>
#include <vector>

using namespace qivaro::batch;

namespace {
// A fixed day keeps the verdicts from depending on when the tests run. It also makes the 2099
// birthday in "born after today" lie after today.
const QDate Today(2026, 12, 13);

// The result as batch work judges it for output in encoding.
NumberResult judged(const Cell &cell, OutputEncoding encoding = OutputEncoding::Utf8)
{
    // Each cache is built from the shipped region table for one output encoding. Its addresses
    // therefore carry bytes ready for that encoding.
    const auto cache = [](OutputEncoding bytesFor) {
        return std::make_unique<RegionAddressCache>(
            qivaro::rules::readRegionTableFile(QString::fromUtf8(QIVARO_REGION_TABLE)).value(), bytesFor);
    };
    // Function-local statics are built on the first call and then shared by every later call, so
    // the region table is read once per encoding.
    static const std::unique_ptr<RegionAddressCache> utf8 = cache(OutputEncoding::Utf8);
    static const std::unique_ptr<RegionAddressCache> gb18030 = cache(OutputEncoding::Gb18030);
    static const Nationalities nationalities = Nationalities::installed();
    // Any encoding other than Utf8 uses the GB18030 cache.
    return judgeCell(cell, encoding == OutputEncoding::Utf8 ? *utf8 : *gb18030, nationalities,
                     qivaro::rules::CalendarDay::of(Today));
}
} // namespace

class TestCellJudgement : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the cell text, whether the cell was stored as a number, and the eight texts
    // expected in the order columnNames checks: 结果, 新号码, 地址, 今属地区, 出生日期, 性别, 证件类型, 提示. A failing
    // verdict leaves every other column empty except 提示.
    void resultColumns_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("storedAsNumber");
        QTest::addColumn<QStringList>("texts");
        const QString beijing = QStringLiteral("北京市 市辖区 朝阳区");
        const QString born1949 = QStringLiteral("1949 年 12 月 31 日");
        const QString resident = QStringLiteral("居民身份证");
        // The 15-digit number gains "19" after its six-digit region code, giving
        // 11010519491231002, plus a check character. That check character is written as a small x.
        QTest::newRow("old number upgraded")
            << "110105491231002" << false
            << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        QTest::newRow("new number, capital X written small")
            << "11010519491231002X" << false
            << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        QTest::newRow("non-digit") << "11010549123100a" << false
                                   << QStringList{"号码中有非数字", "", "", "", "", "", "", ""};
        QTest::newRow("length") << "11010519491231002" << false << QStringList{"位数不对", "", "", "", "", "", "", ""};
        // A letter is reported before the length, so a 16-character cell with a letter fails as
        // 号码中有非数字 rather than 位数不对.
        QTest::newRow("16 with a letter: digits first")
            << "110105194912310a" << false << QStringList{"号码中有非数字", "", "", "", "", "", "", ""};
        // Month 13 fails as 生日有误. By contrast, the day 31 in a month that lacks it (row "date not
        // in the calendar") still passes with the warning 出生日期不存在.
        QTest::newRow("birthday") << "110105491331002" << false << QStringList{"生日有误", "", "", "", "", "", "", ""};
        QTest::newRow("check character x expected")
            << "110105194912310021" << false << QStringList{"校验码有误，应为 x", "", "", "", "", "", "", ""};
        QTest::newRow("check character 2 expected, one space")
            << "110105194912310063" << false << QStringList{"校验码有误，应为 2", "", "", "", "", "", "", ""};
        QTest::newRow("man in Zhenjiang")
            << "321102199001010011" << false
            << QStringList{"正确", "321102199001010011", "江苏省 镇江市 京口区", "江苏省 镇江市 京口区", "1990 年 01 月 01 日", "男", resident, ""};
        QTest::newRow("Hong Kong residence permit")
            << "810000199001010019" << false
            << QStringList{"正确", "810000199001010019", "香港特别行政区", "香港特别行政区", "1990 年 01 月 01 日", "男",
                           "港澳居民居住证", ""};
        // The address columns are empty, and still no region warning is given.
        QTest::newRow("Taiwan residence permit: no address, no region warning")
            << "830000199001010012" << false
            << QStringList{"正确", "830000199001010012", "", "", "1990 年 01 月 01 日", "男",
                           "台湾居民居住证", ""};
        // The 682 in this number is the code that nationalitiesFromIsoCodes maps to 沙特阿拉伯, so the
        // document type names that country.
        QTest::newRow("foreign permanent resident names the nationality")
            << "932682198501010017" << false
            << QStringList{"正确", "932682198501010017", "江苏省", "江苏省", "1985 年 01 月 01 日", "男",
                           "外国人永久居留身份证（沙特阿拉伯）", ""};
        // 999 maps to no country name. The type goes without a country and gets the warning
        // 国籍代码未知, while the verdict stays 正确.
        QTest::newRow("foreign resident of no known country")
            << "932999198501010010" << false
            << QStringList{"正确", "932999198501010010", "江苏省", "江苏省", "1985 年 01 月 01 日", "男",
                           "外国人永久居留身份证", "国籍代码未知"};
        QTest::newRow("date not in the calendar warns, passes")
            << "110105490231002" << false
            << QStringList{"正确", "110105194902310026", beijing, beijing, "1949 年 02 月 31 日", "女", resident,
                           "出生日期不存在"};
        QTest::newRow("born after today")
            << "110105209912310029" << false
            << QStringList{"正确", "110105209912310029", beijing, beijing, "2099 年 12 月 31 日", "女", resident,
                           "出生日期晚于今天"};
        // The unknown code still shows the levels above it, "北京市 市辖区". 今属地区 stays empty, and a
        // warning is added.
        QTest::newRow("region code not in the table")
            << "110199491231005" << false
            << QStringList{"正确", "110199194912310054", "北京市 市辖区", "", born1949, "男", resident,
                           "代码表中没有此地区代码"};
        QTest::newRow("county added in 2013")
            << "320117199001010015" << false
            << QStringList{"正确", "320117199001010015", "江苏省 南京市 溧水区", "江苏省 南京市 溧水区", "1990 年 01 月 01 日", "男", resident, ""};
        // 今属地区: the address of the codes in use today for the area.
        QTest::newRow("abolished: 南川县 until 1994, now 南川区")
            << "512323700101004" << false
            << QStringList{"正确", "512323197001010046", "四川省 涪陵地区 南川县", "重庆市 市辖区 南川区",
                           "1970 年 01 月 01 日", "女", resident, ""};
        // When the area went to more than one code, the addresses of today's codes are joined by
        // "；".
        QTest::newRow("split: 桥东区 of 石家庄 until 2014")
            << "130103500101001" << false
            << QStringList{"正确", "130103195001010013", "河北省 石家庄市 桥东区",
                           "河北省 石家庄市 长安区；河北省 石家庄市 桥西区", "1950 年 01 月 01 日", "男", resident, ""};
        // An address is shown, but with no code in use today 今属地区 is empty and the same warning as
        // an unknown code appears.
        QTest::newRow("unknown to the history: no address today")
            << "110202700101003" << false
            << QStringList{"正确", "110202197001010034", "北京市 县", "", "1970 年 01 月 01 日", "男", resident,
                           "代码表中没有此地区代码"};
        // These cleaning rows all expect exactly the result of the clean number 110105491231002.
        // Full-width digits and X, spaces, dashes, minus signs, invisible characters, a leading
        // apostrophe and the line break are all dropped or turned into plain characters.
        QTest::newRow("full-width digits, spaces and dashes")
            << "１１０１０５ - 4912 31－002" << false
            << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        QTest::newRow("invisible characters pasted from the web, a line break, a text mark")
            << "'\u200B110105\u2002491231\u202F002\u00AD\uFEFF\r\n" << false
            << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        QTest::newRow("minus signs between the groups")
            << "110105\u2212491231\u2212002" << false
            << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        QTest::newRow("full-width X") << "11010519491231002Ｘ" << false
                                      << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        // A cell stored as a number warns that digits were lost, whatever the verdict. An exponent
        // form fails as a non-digit, and an 18-digit value ending in zeros fails its check
        // character.
        QTest::newRow("stored as a number with an exponent")
            << "1.10105E+17" << true
            << QStringList{"号码中有非数字", "", "", "", "", "", "", "单元格存为数字，已丢失位数"};
        QTest::newRow("stored as a number of 18 digits")
            << "110105194912310000" << true
            << QStringList{"校验码有误，应为 3", "", "", "", "", "", "", "单元格存为数字，已丢失位数"};
        // A 15-digit old number stored as a number passes with no warning: its digits survive.
        QTest::newRow("old number stored as a number keeps its digits")
            << "110105491231002" << true
            << QStringList{"正确", "11010519491231002x", beijing, beijing, born1949, "女", resident, ""};
        // A cell with no digits gets no verdict at all: all eight columns are empty.
        QTest::newRow("empty cell") << "" << false << QStringList(8, QString());
        QTest::newRow("spaces and dashes only") << " - " << false << QStringList(8, QString());
    }
    void resultColumns()
    {
        QFETCH(QString, cell);
        QFETCH(bool, storedAsNumber);
        QFETCH(QStringList, texts);
        const NumberResult result = judged(Cell{cell, storedAsNumber});
        QStringList written;
        for (const TextCell &text : ResultTexts(result, OutputEncoding::Utf8).cells)
            written << text.text.toString();
        QCOMPARE(written, texts);
        // One object serves row after row: after a number whose every column
        // has a text, each column holds this row's text alone.
        ResultTexts reused(OutputEncoding::Utf8);
        // The first two numbers fill every column, 提示 included by the second one's warning. Any
        // text describe failed to overwrite would then show up in the comparison that follows.
        reused.describe(judged(Cell{QStringLiteral("130103500101001")}));
        reused.describe(judged(Cell{QStringLiteral("110202700101003")})); // with a warning
        reused.describe(result);
        QStringList rewritten;
        for (const TextCell &text : reused.cells)
            rewritten << text.text.toString();
        QCOMPARE(rewritten, texts);
        // Output writes the bytes made beforehand in place of the texts.
        for (const OutputEncoding encoding : {OutputEncoding::Utf8, OutputEncoding::Gb18030}) {
            const NumberResult forOutput = judged(Cell{cell, storedAsNumber}, encoding);
            const ResultTexts results(forOutput, encoding);
            QStringDecoder decoder(encoding == OutputEncoding::Utf8 ? "UTF-8" : "GB18030");
            for (const TextCell &text : results.cells) {
                // Columns with empty bytes are skipped here, since their bytes are compared only
                // where present.
                if (!text.bytes.isEmpty())
                    QCOMPARE(decoder.decode(text.bytes).operator QString(), text.text);
            }
            QCOMPARE(results.cells[4].bytes.isEmpty(), results.cells[4].text.isEmpty()); // the birthday's
            QCOMPARE(results.cells[2].bytes.isEmpty(), results.cells[2].text.isEmpty()); // the address's
        }
    }

    // Threads that meet the same new codes at once, as the judging threads
    // of a job do at its start, get one answer per code, and the answer a
    // single thread gets, in both encodings of bytes.
    void threadsShareOneAnswerPerCode()
    {
        const QByteArray table = qivaro::rules::readRegionTableFile(QString::fromUtf8(QIVARO_REGION_TABLE)).value();
        qivaro::rules::RegionTableInMemory records(table);
        QStringList codes;
        for (const int code : records.knownCodes(1, 400))
            codes << QString::number(code);
        // One abolished code and one absent code are added to the known codes, so answers with no
        // area in use today and with no address at all are shared too.
        codes << QStringLiteral("512323") << QStringLiteral("999999");
        for (const OutputEncoding encoding : {OutputEncoding::Utf8, OutputEncoding::Gb18030}) {
            RegionAddressCache alone(table, encoding);
            RegionAddressCache shared(table, encoding);
            std::vector<const RegionAnswer *> answers[2];
            std::vector<std::thread> threads;
            for (int thread = 0; thread < 2; ++thread) {
                // Thread 0 asks for the codes forwards and thread 1 backwards. Thread 1 then
                // reverses its list so that index i in both lists refers to codes[i].
                threads.emplace_back([&, thread] {
                    for (qsizetype i = 0; i < codes.size(); ++i) // one forwards, one backwards
                        answers[thread].push_back(&shared.region(codes[thread == 0 ? i : codes.size() - 1 - i]));
                    if (thread == 1)
                        std::reverse(answers[thread].begin(), answers[thread].end());
                });
            }
            for (std::thread &thread : threads)
                thread.join();
            for (qsizetype i = 0; i < codes.size(); ++i) {
                // Equal pointers mean both threads got the very same RegionAnswer for a code, not
                // two equal ones.
                QCOMPARE(answers[0][size_t(i)], answers[1][size_t(i)]);
                // The alone cache serves only this thread. Its answer is the one a single thread
                // gets, and the shared answer must match it in held, text and bytes.
                const RegionAnswer &expected = alone.region(codes[i]);
                const RegionAnswer &answer = *answers[0][size_t(i)];
                QCOMPARE(answer.held(), expected.held());
                // Pointers to members let one loop compare address and addressToday in the same
                // way.
                for (const auto text : {&RegionAnswer::address, &RegionAnswer::addressToday}) {
                    QCOMPARE((answer.*text)(encoding).text, (expected.*text)(encoding).text);
                    QCOMPARE((answer.*text)(encoding).bytes, (expected.*text)(encoding).bytes);
                }
            }
        }
    }

    void columnNames()
    {
        // The order here is the order of the eight expected texts in resultColumns_data.
        QCOMPARE(resultColumnNames(),
                 (QStringList{"结果", "新号码", "地址", "今属地区", "出生日期", "性别", "证件类型", "提示"}));
    }

    void nationalitiesFromIsoCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("Saudi Arabia") << "682" << "沙特阿拉伯";
        QTest::newRow("United States") << "840" << "美国";
        QTest::newRow("Japan") << "392" << "日本";
        QTest::newRow("no such code") << "999" << "";
    }
    void nationalitiesFromIsoCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        // An unknown code gives an empty name rather than a failure, as the "no such code" row
        // expects.
        QCOMPARE(Nationalities::installed().name(code), name);
    }
};

QTEST_GUILESS_MAIN(TestCellJudgement)
#include "tst_celljudgement.moc"
