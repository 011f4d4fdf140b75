// The reasons the batch engine gives, word for word: the other tests take
// them from the catalogue, so a slip in a word would pass them all.

#include "batch/failures.h"

#include <QTest>

using namespace qivaro::batch;
using namespace Qt::StringLiterals;

class TestFailures : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the reason the catalogue produces with the exact text it must give. The first
    // column holds what is made and the second what is expected, so a changed word fails its own
    // row.
    void words_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("words");
        // One non-ASCII file name serves every reason that names a path, so each such row also
        // checks that the name comes back unchanged at the end of the text.
        const QString path = u"名单.csv"_s;
        // Adds a data row under name, holding the produced reason in the first column and the
        // expected words in the second; both are QString to match the columns above.
        const auto row = [](const char *name, const QString &reason, const QString &words) {
            QTest::newRow(name) << reason << words;
        };
        row("unreadable", failure::unreadable(path), u"无法读取输入文件：名单.csv"_s);
        row("input missing", failure::inputMissing(path), u"找不到输入文件：名单.csv"_s);
        row("input is a folder", failure::inputIsFolder(path), u"输入是文件夹，不是文件：名单.csv"_s);
        row("input not a file", failure::inputNotAFile(path), u"输入不是普通文件：名单.csv"_s);
        row("not a table", failure::notATable(), u"不是文本、CSV 或 xlsx 文件"_s);
        // The 16 MB limit is part of the wording; tst_readers feeds a 17 MiB line and expects this
        // exact reason.
        row("row too long", failure::rowTooLong(), u"输入中有一行超过 16 MB，不是表格"_s);
        row("not a workbook", failure::notAWorkbook(), u"不是 xlsx 工作簿"_s);
        row("damaged workbook", failure::damagedWorkbook(), u"工作簿已损坏"_s);
        row("encrypted workbook", failure::encryptedWorkbook(), u"工作簿已加密，无法读取"_s);
        row("workbook too large", failure::workbookTooLarge(), u"工作簿过大，无法读取"_s);
        row("no worksheet", failure::noWorksheet(), u"工作簿中没有工作表"_s);
        row(".xls on standard input", failure::xlsOnStandardInput(),
            u"标准输入上的 .xls 工作簿无法读取：请给出文件名"_s);
        row(".et", failure::unreadableEt(), u"WPS 表格的 .et 文件无法读取：请在 WPS 中另存为 .xlsx 或 .xls 后再试"_s);
        row(".xls", failure::unreadableXls(),
            u"不是能读取的 .xls 工作簿（可能已损坏）：请在 Excel、WPS 或 LibreOffice 中另存为 .xlsx 后再试"_s);
        // The requested sheet comes first, then the workbook's sheet names in their given order,
        // joined by 、 inside the parentheses.
        row("no such sheet", failure::noSuchSheet(u"4"_s, {u"说明"_s, u"名单"_s}), u"找不到工作表：4（有 说明、名单）"_s);
        row("no such column", failure::noSuchColumn(u"号码"_s), u"找不到列：号码"_s);
        row("no number column", failure::noNumberColumn(), u"没有一列像是身份证号码，请用 --column 指定"_s);
        row("region table", failure::regionTableUnreadable(path), u"无法读取地址代码库：名单.csv"_s);
        row("output exists", failure::outputExists(path), u"输出文件已存在：名单.csv"_s);
        row("output is a folder", failure::outputIsFolder(path), u"输出是文件夹，不是文件：名单.csv"_s);
        row("output is the input", failure::outputIsInput(path), u"结果文件就是输入文件，不能覆盖输入：名单.csv"_s);
        row("unwritable", failure::unwritable(path), u"无法写入输出文件：名单.csv"_s);
        // writeFailed takes an errno value as well as the path: EIO gets the plain message, while
        // ENOSPC in the next row gets the longer disk-full advice.
        row("write failed", failure::writeFailed(path, EIO), u"写入输出文件失败：名单.csv"_s);
        row("disk full", failure::writeFailed(path, ENOSPC),
            u"磁盘已满，写不下输出文件：名单.csv。请腾出磁盘空间，或把结果存到别的磁盘"_s);
        row("workbook on standard output", failure::workbookOnStandardOutput(), u"工作簿不能写到标准输出"_s);
        row("cell too long", failure::cellTooLong(), u"单元格超过 32,767 个字符，工作簿存不下"_s);
        row("too many rows", failure::tooManyRows(), u"工作簿最多 1,048,576 行，写不下更多的行"_s);
        row("too many columns", failure::tooManyColumns(), u"工作簿最多 16,384 列，写不下更多的列"_s);
        row("cancelled", failure::cancelled(), u"已取消"_s);
        row("already run", failure::alreadyRun(), u"任务已运行过"_s);
    }
    // Runs once per data row; QCOMPARE prints both strings on a mismatch and names the failing
    // row.
    void words()
    {
        QFETCH(QString, reason);
        QFETCH(QString, words);
        QCOMPARE(reason, words);
    }
};

QTEST_GUILESS_MAIN(TestFailures)
#include "tst_failures.moc"
