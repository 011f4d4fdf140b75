// qivaro-batch as a user runs it: the real program started on files in a
// working folder of its own, its output read back as the batch reads tables.
// The numbers are those the windows' tests use, so the command and the windows
// agree.

#include "batch/failures.h"
#include "tablefiles.h"
#include "workbookfixture.h"
#include "workfolder.h"

#include "rules/regionlookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <filesystem>

#ifndef Q_OS_WIN
#include <csignal>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
namespace failure = qivaro::batch::failure;
using qivaro::batch::Row;

namespace {
const QString RegionTable = QString::fromUtf8(QIVARO_REGION_TABLE);

struct Run {
    int exitCode = -1;
    QByteArray outBytes;
    QString out;
    QString err;
};

Run runBatch(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess program;
    program.start(QStringLiteral(QIVARO_BATCH), arguments);
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(60000))
        return {};
    const QByteArray out = program.readAllStandardOutput();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, out, QString::fromUtf8(out),
            QString::fromUtf8(program.readAllStandardError())};
}

QStringList folderEntries(const WorkFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The cells of column (counted from 0) in every row of the table at path.
QStringList columnOf(const QString &path, int column)
{
    QStringList cells;
    for (const QStringList &row : texts(readTable(path).rows))
        cells << row.value(column);
    return cells;
}
} // namespace

class TestCommand : public QObject {
    Q_OBJECT
private slots:
    // Every verdict, in the windows' order of tests, with the windows' numbers.
    void verdictsAgreeWithTheWindows()
    {
        WorkFolder folder;
        folder.write(u"名单.csv"_s, "身份证号码\n"
                                  "110105491231002\n"     // the upgrade tests' number
                                  "11010519491231002X\n"  // capital X passes
                                  "110105194912310021\n"  // wrong check character
                                  "11010549123100a\n"     // non-digit
                                  "11010519491231002\n"   // 17 digits
                                  "110105194912310a\n"    // 16 with a letter: digits first
                                  "110105491331002\n"     // month 13
                                  "\n"                    // empty
                                  "1.10105E+17\n"         // a spreadsheet's float
                                  "１１０１０５-491231-002\n"_ba);
        const Run run = runBatch({u"名单.csv"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 0);
        const QString output = folder.filePath(u"名单-结果.csv"_s);
        QCOMPARE(columnOf(output, 1),
                 (QStringList{"结果", "正确", "正确", "校验码有误，应为 x", "号码中有非数字", "位数不对",
                              "号码中有非数字", "生日有误", "", "号码中有非数字", "正确"}));
        QCOMPARE(columnOf(output, 2),
                 (QStringList{"新号码", "\t11010519491231002x", "\t11010519491231002x", "", "", "", "", "", "", "",
                              "\t11010519491231002x"}));
        QCOMPARE(columnOf(output, 3).value(1), u"北京市 市辖区 朝阳区"_s);
        QCOMPARE(columnOf(output, 8).value(9), u"单元格存为数字，已丢失位数"_s);
        QCOMPARE(columnOf(output, 0).value(10), u"１１０１０５-491231-002"_s); // the input column as it was
        QVERIFY2(run.err.contains(u"共 10 行：正确 3，号码中有非数字 3，位数不对 1，生日有误 1，校验码有误 1，空白 1"_s),
                 qPrintable(run.err));
    }

    // Every input column is kept in order, rows are padded to the widest, and
    // the number column is found where most cells look like numbers.
    void keepsTheSheetAroundTheResults()
    {
        WorkFolder folder;
        folder.write(u"in.csv"_s, "姓名,证件号,备注\r\n张三,110105491231002,\"甲,乙\"\r\n李四,11010519491231002x\r\n"_ba);
        QCOMPARE(runBatch({u"in.csv"_s, u"-o"_s, u"out.csv"_s, u"--table"_s, RegionTable}).exitCode, 0);
        const QList<QStringList> rows = texts(readTable(folder.filePath(u"out.csv"_s)).rows);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QStringList{"姓名", "证件号", "备注", "结果", "新号码", "地址", "今属地区", "出生日期", "性别", "证件类型", "提示"}));
        // The number column keeps its digits as text in a spreadsheet: a tab first.
        QCOMPARE(rows[1].mid(0, 4), (QStringList{"张三", "\t110105491231002", "甲,乙", "正确"}));
        QCOMPARE(rows[2].mid(0, 4), (QStringList{"李四", "\t11010519491231002x", "", "正确"}));
    }

    // Standard input to standard output; a workbook written and read back;
    // GBK input detected and GBK output on request.
    void formatsAndEncodings()
    {
        WorkFolder folder;
        const Run piped = runBatch({u"-"_s, u"--table"_s, RegionTable}, "110105491231002\n");
        QCOMPARE(piped.exitCode, 0);
        QVERIFY2(piped.out.startsWith(u",结果,新号码"_s), qPrintable(piped.out));
        QVERIFY(piped.outBytes.startsWith("\xEF\xBB\xBF")); // UTF-8 with its byte order mark
        QVERIFY(piped.out.contains(u"110105491231002,正确,\t11010519491231002x,北京市 市辖区 朝阳区,北京市 市辖区 朝阳区,1949 年 12 月 31 日,女,居民身份证,\r\n"_s));

        folder.write(u"gbk.txt"_s, QByteArray("\xC9\xED\xB7\xDD\xD6\xA4\n110105491231002\n")); // 身份证 in GBK
        QCOMPARE(runBatch({u"gbk.txt"_s, u"-o"_s, u"out.xlsx"_s, u"--table"_s, RegionTable}).exitCode, 0);
        const QList<QStringList> sheet = texts(readTable(folder.filePath(u"out.xlsx"_s)).rows);
        QCOMPARE(sheet.value(0).value(0), u"身份证"_s);
        QCOMPARE(sheet.value(1).value(2), u"11010519491231002x"_s); // a string cell, no tab

        QCOMPARE(runBatch({u"gbk.txt"_s, u"-o"_s, u"out.csv"_s, u"--encoding"_s, u"gbk"_s, u"--table"_s, RegionTable}).exitCode, 0);
        QVERIFY(folder.read(u"out.csv"_s).startsWith("\xC9\xED\xB7\xDD\xD6\xA4,\xBD\xE1\xB9\xFB,")); // 身份证,结果,
    }

    void numbersStoredAsFloatsInAWorkbook()
    {
        WorkFolder folder;
        workbook::writeZip(folder.filePath(u"in.xlsx"_s),
                           workbook::parts("<row r=\"1\"><c r=\"A1\"><v>110105194912310000</v></c></row>"
                                           "<row r=\"2\"><c r=\"A2\"><v>1.1010519491231E+17</v></c></row>"
                                           "<row r=\"3\"><c r=\"A3\"><v>110105491231002</v></c></row>"));
        QCOMPARE(runBatch({u"in.xlsx"_s, u"--table"_s, RegionTable}).exitCode, 0);
        const QString output = folder.filePath(u"in-结果.xlsx"_s); // a workbook gives a workbook
        QCOMPARE(columnOf(output, 1), (QStringList{"结果", "校验码有误，应为 3", "号码中有非数字", "正确"}));
        QCOMPARE(columnOf(output, 8),
                 (QStringList{"提示", "单元格存为数字，已丢失位数", "单元格存为数字，已丢失位数", ""}));
    }

    // The command stops with one line and a non-zero status, and leaves no
    // output behind.
    void refuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList in{u"in.csv"_s};
        const QStringList table{u"--table"_s, RegionTable};
        // Without any argument it is no command: the batch window opens.
        QTest::newRow("options but no input") << QStringList{u"--force"_s} << 2 << "需要一个输入文件";
        QTest::newRow("missing input") << QStringList{u"none.csv"_s} + table << 1 << "none.csv";
        QTest::newRow("unknown column") << in + table + QStringList{u"--column"_s, u"电话"_s} << 1 << failure::noSuchColumn(u"电话"_s);
        QTest::newRow("unreadable table") << in + QStringList{u"--table"_s, u"none.dat"_s} << 1
                                          << failure::regionTableUnreadable(u"none.dat"_s);
        QTest::newRow("output of another type") << in + table + QStringList{u"-o"_s, u"out.pdf"_s} << 2 << "out.pdf";
        QTest::newRow("output folder missing") << in + table + QStringList{u"-o"_s, u"no/out.csv"_s} << 1
                                               << "no/out.csv";
        QTest::newRow("unknown encoding") << in + table + QStringList{u"--encoding"_s, u"big5"_s} << 2 << "big5";
        QTest::newRow("unknown input encoding")
            << in + table + QStringList{u"--input-encoding"_s, u"big5"_s} << 2 << "big5";
        QTest::newRow("unknown option, said in Chinese") << in + QStringList{u"--colum"_s, u"2"_s} << 2
                                                         << "不认识的选项：colum";
        QTest::newRow("option without its value, said in Chinese") << in + QStringList{u"--sheet"_s} << 2
                                                                  << "选项 --sheet 缺少值";
    }
    void refuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        WorkFolder folder;
        folder.write(u"in.csv"_s, "身份证号码\n110105491231002\n");
        const Run run = runBatch(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
        QCOMPARE(folderEntries(folder), QStringList{u"in.csv"_s});
    }

    // Without a table named, the one in the current directory is read, and
    // never made: without one the command stops.
    void regionTableIsNeverCreated()
    {
        WorkFolder folder;
        folder.write(u"in.csv"_s, "110105491231002\n");
        const Run run = runBatch({u"in.csv"_s});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!folder.exists(qivaro::rules::RegionFileName));
        QVERIFY(QFile::copy(RegionTable, folder.filePath(qivaro::rules::RegionFileName)));
        QCOMPARE(runBatch({u"in.csv"_s}).exitCode, 0);
        QCOMPARE(columnOf(folder.filePath(u"in-结果.csv"_s), 3).value(1), u"北京市 市辖区 朝阳区"_s);
    }

    // --force replaces a result, never the input: not by its own name, nor
    // by a hard or symbolic link to it.
    void forceNeverReplacesTheInput_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("the same name") << QString();
        QTest::newRow("a hard link") << u"hard"_s;
#ifndef Q_OS_WIN // a symbolic link takes privileges a user lacks there
        QTest::newRow("a symbolic link") << u"soft"_s;
#endif
    }
    void forceNeverReplacesTheInput()
    {
        QFETCH(QString, link);
        WorkFolder folder;
        const QByteArray sheet = workbook::bytes(R"(<row r="1"><c r="A1"><v>110105491231002</v></c></row>)");
        folder.write(u"a.xlsx"_s, sheet);
        QString output = u"a.xlsx"_s;
        if (link == u"hard") {
            output = u"b.xlsx"_s;
            std::error_code error;
            std::filesystem::create_hard_link("a.xlsx", "b.xlsx", error);
            QVERIFY2(!error, error.message().c_str());
        } else if (link == u"soft") {
            output = u"b.xlsx"_s;
            QVERIFY(QFile::link(u"a.xlsx"_s, output));
        }
        const Run run = runBatch({u"a.xlsx"_s, u"-o"_s, output, u"--force"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(failure::outputIsInput(output)), qPrintable(run.err));
        QCOMPARE(folder.read(u"a.xlsx"_s), sheet);
    }

    // Every column of identity numbers keeps its digits in a spreadsheet (a
    // tab before each number), and no cell runs as a formula (a "'" before
    // it), in CSV and in text results.
    void numbersKeptAndFormulasDisarmed_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("CSV") << u"out.csv"_s
                             << u"\t440183198404296069,\t110105491231002,'=1+1,\"'=HYPERLINK(\"\"http://example.invalid\"\",\"\"点击\"\")\",'@SUM(A1),-5,"_s.toUtf8();
        QTest::newRow("text") << u"out.txt"_s
                              << u"\"\t440183198404296069\"\t\"\t110105491231002\"\t'=1+1\t'=HYPERLINK(\"http://example.invalid\",\"点击\")\t'@SUM(A1)\t-5\t"_s.toUtf8();
    }
    void numbersKeptAndFormulasDisarmed()
    {
        QFETCH(QString, output);
        QFETCH(QByteArray, row);
        WorkFolder folder;
        folder.write(u"in.csv"_s, "身份证号,联系人身份证,甲,乙,丙,丁\r\n"
                                  "440183198404296069,110105491231002,=1+1,\"=HYPERLINK(\"\"http://example.invalid\"\",\"\"点击\"\")\",@SUM(A1),-5\r\n"_ba);
        QCOMPARE(runBatch({u"in.csv"_s, u"-o"_s, output, u"--table"_s, RegionTable}).exitCode, 0);
        const QList<QByteArray> lines = folder.read(output).split('\n');
        QVERIFY2(lines.value(1).startsWith(row), lines.value(1).constData());
    }

    // After a thousand rows of two cells, a row of four: its results sit
    // under their headings, its extra cells after them, and the summary
    // counts it. A first row of a million empty cells costs nothing.
    void wideRows()
    {
        WorkFolder folder;
        QByteArray input = "姓名,身份证号码\n";
        for (int i = 0; i < 1000; ++i)
            input += "张三,110105491231002\n";
        input += "李四,110105491231002,多,余\n";
        folder.write(u"in.csv"_s, input);
        const Run run = runBatch({u"in.csv"_s, u"-o"_s, u"out.csv"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 0);
        const QList<QStringList> rows = texts(readTable(folder.filePath(u"out.csv"_s)).rows);
        QCOMPARE(rows.last().mid(2, 2), (QStringList{"正确", "\t11010519491231002x"}));
        QCOMPARE(rows.last().mid(10), (QStringList{"多", "余"}));
        QVERIFY2(run.err.contains(u"超出表格宽度的行 1"_s), qPrintable(run.err));

        folder.write(u"wide.csv"_s, "110105491231002" + QByteArray(999999, ',') + "\n110105491231002\n");
        QCOMPARE(runBatch({u"wide.csv"_s, u"-o"_s, u"wide-out.csv"_s, u"--table"_s, RegionTable}).exitCode, 0);
        QCOMPARE(columnOf(folder.filePath(u"wide-out.csv"_s), 1), (QStringList{"结果", "正确", "正确"}));
    }

    // Input decoding and output encoding apart: UTF-8 in, GBK out; a
    // character GBK cannot hold is written as "?", counted and its row named,
    // and GB18030 keeps it.
    void encodingsApart()
    {
        WorkFolder folder;
        folder.write(u"in.csv"_s, u"姓名,号码\n张三,110105491231002\n吉\U00020BB7,110105491231002\n"_s.toUtf8());
        Run run = runBatch({u"in.csv"_s, u"-o"_s, u"gbk.csv"_s, u"--encoding"_s, u"gbk"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 0);
        const QByteArray gbk = folder.read(u"gbk.csv"_s);
        QVERIFY(gbk.contains("\xD5\xC5\xC8\xFD,")); // 张三
        QVERIFY(gbk.contains("\xBC\xAA?,")); // 吉 and the stand-in
        QVERIFY2(run.err.contains(u"GBK 无法表示的字符 1 个，已写为“?”（首见于第 3 行）"_s), qPrintable(run.err));
        run = runBatch({u"in.csv"_s, u"-o"_s, u"gb18030.csv"_s, u"--encoding"_s, u"gb18030"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(folder.read(u"gb18030.csv"_s).contains("\xBC\xAA\x95\x34\xB2\x35,"));
        QVERIFY(!run.err.contains(u"GBK"_s));
    }

    // A workbook gives a workbook; the summary names the sheet read; numbers,
    // dates and currency stay what they were, the identity numbers text.
    void workbookResult()
    {
        WorkFolder folder;
        const QByteArray styles = R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/></numFmts>)"
                                  R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs>)";
        workbook::writeZip(folder.filePath(u"名单.xlsx"_s),
                           workbook::parts({{u"说明"_s, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>说明</t></is></c></row>)"},
                                            {u"名单"_s, R"(<row r="1"><c r="A1" s="1"><v>14611</v></c><c r="B1"><v>110105491231002</v></c></row>)"}},
                                           {}, styles));
        const Run run = runBatch({u"名单.xlsx"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(u"工作表：名单"_s), qPrintable(run.err));
        const Table result = readTable(folder.filePath(u"名单-结果.xlsx"_s));
        QCOMPARE(result.error, QString());
        const Row &row = result.rows.value(1);
        QCOMPARE(row.value(0).displayed(), u"1940-01-01"_s);
        QVERIFY(row.value(0).storedAsNumber); // still a date
        QCOMPARE(row.value(1).text, u"110105491231002"_s);
        QVERIFY(!row.value(1).storedAsNumber); // the number column is text
        QCOMPARE(row.value(2).text, u"正确"_s);

        // In CSV, as the sheet showed it.
        QCOMPARE(runBatch({u"名单.xlsx"_s, u"-o"_s, u"名单.csv"_s, u"--table"_s, RegionTable}).exitCode, 0);
        QCOMPARE(columnOf(folder.filePath(u"名单.csv"_s), 0).value(1), u"1940-01-01"_s);
    }

    // Help and version, in Chinese.
    void helpAndVersion()
    {
        const Run help = runBatch({u"--help"_s});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith(u"用法：qivaro-batch"_s));
        QVERIFY(!help.out.contains(u"Usage"_s) && !help.out.contains(u"Displays"_s));
        const Run version = runBatch({u"--version"_s});
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.out.startsWith(u"qivaro-batch 6."_s), qPrintable(version.out));
    }

#ifndef Q_OS_WIN
    // Without arguments, or with --window and files, the command becomes the
    // batch window's program, in its own place (the same process); a command
    // without that program beside it says so.
    void windowHandsOver()
    {
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(QIVARO_BATCH), {u"--window"_s});
        QVERIFY(window.waitForStarted());
        const QString running = u"/proc/%1/exe"_s.arg(window.processId());
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(QFile::symLinkTarget(running)).fileName(), u"qivaro-batch-window"_s, 20000);
        window.kill();
        window.waitForFinished();

        WorkFolder folder;
        const QString alone = folder.filePath(u"qivaro-batch"_s);
        QVERIFY(QFile::copy(QStringLiteral(QIVARO_BATCH), alone));
        QProcess command;
        command.start(alone, {});
        QVERIFY(command.waitForFinished(20000));
        QCOMPARE(command.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(command.readAllStandardError()),
                 u"无法打开批量处理窗口：%1/qivaro-batch-window\n"_s.arg(QFileInfo(folder.path()).canonicalFilePath()));
    }
#endif

    // An existing output is replaced only with --force.
    void existingOutputIsKept()
    {
        WorkFolder folder;
        folder.write(u"in.csv"_s, "110105491231002\n");
        folder.write(u"in-结果.csv"_s, "mine");
        const Run run = runBatch({u"in.csv"_s, u"--table"_s, RegionTable});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(folder.read(u"in-结果.csv"_s), "mine"_ba);
        QCOMPARE(runBatch({u"in.csv"_s, u"--table"_s, RegionTable, u"--force"_s}).exitCode, 0);
        QVERIFY(folder.read(u"in-结果.csv"_s).contains("11010519491231002x"));
        QCOMPARE(folderEntries(folder), (QStringList{u"in-结果.csv"_s, u"in.csv"_s}));
    }

#ifndef Q_OS_WIN // a small disk of the test's own: a Linux mount namespace
    // A disk that fills up is named as such, for every kind of result, and
    // nothing is left on it. The disk is a small tmpfs, mounted in a mount
    // namespace of the program's own where the system allows one.
    void fullDiskIsNamed_data()
    {
        QTest::addColumn<QString>("output");
        QTest::newRow("CSV") << u"out.csv"_s;
        QTest::newRow("text") << u"out.txt"_s;
        QTest::newRow("workbook") << u"out.xlsx"_s;
    }
    void fullDiskIsNamed()
    {
        QFETCH(QString, output);
        WorkFolder folder;
        QByteArray lines;
        for (int i = 0; i < 20000; ++i)
            lines += "110105491231002\n";
        folder.write(u"in.txt"_s, lines);
        QVERIFY(QDir(folder.path()).mkdir(u"small"_s));
        const QString script = uR"(mount -t tmpfs -o size=64k tmpfs small || exit 77; "$0" "$@"; status=$?; )"
                               uR"(ls -A small; exit $status)"_s;
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(u"unshare"_s, {u"--user"_s, u"--map-root-user"_s, u"--mount"_s, u"sh"_s, u"-c"_s, script,
                                     QStringLiteral(QIVARO_BATCH), u"in.txt"_s, u"-o"_s, u"small/"_s + output,
                                     u"--table"_s, RegionTable});
        QVERIFY(program.waitForFinished(60000));
        if (program.exitCode() == 77 || program.error() == QProcess::FailedToStart)
            QSKIP("no mount namespace with a tmpfs allowed here");
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()).trimmed(),
                 u"qivaro-batch: "_s + failure::diskFull(u"small/"_s + output));
        QCOMPARE(program.readAllStandardOutput(), QByteArray()); // nothing left on the small disk
    }
#endif

#ifndef Q_OS_WIN // POSIX signals
    // A run ended by a signal (kill, Ctrl+C, a closed terminal or a logout)
    // removes the hidden temporary file of its result on the way out, also
    // while a workbook is being put together; what the folder holds after
    // is looked at, not assumed.
    void signalLeavesNoTemporaryFile_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("rows");
        QTest::newRow("SIGTERM, CSV") << SIGTERM << u"out.csv"_s << 2000000;
        QTest::newRow("SIGINT, CSV") << SIGINT << u"out.csv"_s << 2000000;
        QTest::newRow("SIGHUP, CSV") << SIGHUP << u"out.csv"_s << 2000000;
        QTest::newRow("SIGTERM, workbook") << SIGTERM << u"out.xlsx"_s << 600000;
    }
    void signalLeavesNoTemporaryFile()
    {
        QFETCH(int, signal);
        QFETCH(QString, output);
        QFETCH(int, rows);
        WorkFolder folder;
        QByteArray lines;
        for (int i = 0; i < rows; ++i)
            lines += i % 2 ? "310101800101001\n" : "11010519491231002x\n";
        folder.write(u"in.txt"_s, lines);
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(QIVARO_BATCH), {u"in.txt"_s, u"-o"_s, output, u"--table"_s, RegionTable});
        QVERIFY(program.waitForStarted());
        // The temporary file is there, and growing.
        QTRY_VERIFY_WITH_TIMEOUT(folderEntries(folder).size() == 2
                                     && QFileInfo(folder.filePath(folderEntries(folder).first())).size() > 0,
                                 30000);
        QVERIFY(folderEntries(folder).first().startsWith(u'.'));
        QCOMPARE(::kill(program.processId(), signal), 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(folderEntries(folder), QStringList{u"in.txt"_s});
    }
#endif
};

QTEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"
