// The batch window driven as a person drives it: a file dropped or chosen,
// its preview, a run to the end compared byte for byte with what qivaro-batch
// writes on the command line for the same input, the summary, a run
// cancelled half-way, and the message each bad input or output gets.

#include "drivebatchwindow.h"
#include "openfiles.h"
#include "tablefiles.h"
#include "workbookfixture.h"
#include "workfolder.h"

#include "batch/batchjob.h"
#include "batch/failures.h"
#include "ui/batch/barchart.h"
#include "ui/batch/batchmessages.h"
#include "ui/batch/focusring.h"
#include "ui/batch/preview.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSpinBox>

#include <sys/stat.h>
#include <unistd.h>

using namespace qivaro;
using namespace drivebatch;

namespace {
// Six data rows under a header, the number in the second column. They mix 15- and 18-digit forms
// and lengths that fit neither, plus one empty cell, so the summary bars in
// summaryCountsTheRunAndOpensItsResult add up to six. The third column holds telephone numbers,
// which the window treats as a column where few cells look like numbers.
const QByteArray Roster = "姓名,身份证号码,电话\n"
                          "张三,110105491231002,13800138000\n"
                          "李四,11010519491231002x,13900139000\n"
                          "王五,110105194912310021,13700137000\n"
                          "赵六,,13600136000\n"
                          "钱七,1101054912310,13500135000\n"
                          "孙八,932682198501010017,13400134000\n";

// Three lines with no header and a single column, the last ending in a letter. Preview and run
// tests expect the number column at index 0 and the header box unchecked.
const QByteArray Numbers = "110105491231002\n310101800101001\n11010549123100a\n";

// A workbook as a spreadsheet program writes one: texts shared, one number
// kept as a number (and so cut to 15 digits), one text written inline.
QByteArray workbookRoster()
{
    // Cells typed "s" carry an index into the shared strings given as the second argument, in
    // order from 0. For example, A2's 2 is 张三 and B2's 3 is 11010519491231002x. Four sheet rows
    // with a header give the three preview rows that previewShowsTheFirstRowsAndTheNumberColumn
    // expects.
    return workbook::bytes(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" t="s"><v>3</v></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>4</v></c><c r="B3"><v>1.10105194912310E+17</v></c></row>)"
        R"(<row r="4"><c r="A4" t="inlineStr"><is><t>王五</t></is></c>)"
        R"(<c r="B4" t="inlineStr"><is><t>110105491231002</t></is></c></row>)",
        "<si><t>姓名</t></si><si><t>身份证号码</t></si><si><t>张三</t></si><si><t>11010519491231002x</t></si>"
        "<si><t>李四</t></si>");
}

// A workbook of two sheets: a note on the first, the roster on the second.
QByteArray twoSheets()
{
    // Starts from a one-sheet workbook holding a note, then edits the workbook and relationship
    // parts to name a second sheet, rId9, that points at sheet2.xml. The roster part is added
    // afterwards.
    workbook::Parts parts = workbook::parts(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>说明</t></is></c></row>)");
    // Binding by reference lets replace() change the part bytes in place, so the edits reach
    // writeZip.
    for (auto &[name, bytes] : parts) {
        if (name == u"xl/workbook.xml")
            bytes.replace(R"(<sheet name="Sheet1" sheetId="1" r:id="rId1"/>)",
                          R"(<sheet name="说明" sheetId="1" r:id="rId1"/><sheet name="名单" sheetId="2" r:id="rId9"/>)");
        if (name == u"xl/_rels/workbook.xml.rels")
            bytes.replace("</Relationships>",
                          "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>");
    }
    const QByteArray roster = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>张三</t></is></c>)"
                              R"(<c r="B1" t="inlineStr"><is><t>110105491231002</t></is></c></row>)"
                              R"(</sheetData></worksheet>)";
    // Without this part the rId9 relationship would point at nothing, and reading the second sheet
    // would fail.
    parts.append(qMakePair(QStringLiteral("xl/worksheets/sheet2.xml"), roster));
    // The zip is written to a scratch folder and read back as bytes before scratch goes out of
    // scope. Callers only ever see bytes, like the other fixtures.
    const WorkFolder scratch;
    workbook::writeZip(scratch.filePath(QStringLiteral("x.xlsx")), parts);
    return scratch.read(QStringLiteral("x.xlsx"));
}

// Alternates per line: even i gives the 18-digit number ending in x, odd i the 15-digit one. The
// first line is therefore always 11010519491231002x, which is what the large-preview row expects
// as firstNumber. A count of n gives n lines with no header.
QByteArray manyNumbers(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += i % 2 ? "310101800101001\n" : "11010519491231002x\n";
    return lines;
}

// The static_cast relies on the table named "preview" carrying a ui::PreviewModel. Another model
// type behind it would make every caller read garbage.
const ui::PreviewModel *preview(QWidget *window)
{
    return static_cast<const ui::PreviewModel *>(child<QTableView>(window, "preview")->model());
}

// The columns of the preview drawn in the number column's colour.
QList<int> highlightedColumns(QWidget *window)
{
    // Only the first row's background is checked, so the columns marked there stand for the whole
    // preview.
    const ui::PreviewModel *model = preview(window);
    QList<int> columns;
    for (int column = 0; column < model->columnCount(); ++column) {
        // The column counts when its first-row BackgroundRole equals ui::NumberColumnColour
        // exactly. An empty result means no column is marked, as previewShownWhenNoColumnIsFound
        // expects.
        if (model->data(model->index(0, column), Qt::BackgroundRole) == QVariant(ui::NumberColumnColour))
            columns << column;
    }
    return columns;
}

// Runs qivaro-batch on input in the session's folder, with arguments after
// it, into a file of the type outputName names; that file's path.
QString commandOutput(const BatchSession &session, const QString &input, const QString &outputName,
                      const QStringList &arguments)
{
    // The command's result gets a fixed base name in the session folder and takes only its type
    // from outputName. For example, …/名单-结果.xlsx gives 命令的结果.xlsx, so it never overwrites the
    // window's own result.
    const QString output = session.path(QStringLiteral("命令的结果.") + QFileInfo(outputName).suffix());
    QProcess command;
    command.setWorkingDirectory(session.folder.path());
    // The input is passed as given, usually a bare name, and resolves against the working
    // directory set just above.
    command.start(QString::fromUtf8(QIVARO_BATCH), QStringList{input, QStringLiteral("-o"), output} + arguments);
    // Anything but a clean exit within 60 s aborts the whole test binary through qFatal, with the
    // command's stderr as the reason. The command's output is taken as the reference, so it cannot
    // be allowed to fail quietly.
    if (!command.waitForFinished(60000) || command.exitCode() != 0)
        qFatal("qivaro-batch failed: %s", command.readAllStandardError().constData());
    return output;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // An unopenable path yields an empty array, not an error. Callers that compare two results
    // must first make sure one is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the bar counts of one chart group in bar order, so a whole group can be compared in a
// single QCOMPARE.
QList<qint64> counts(const ui::BarGroup &group)
{
    QList<qint64> out;
    for (const ui::Bar &bar : group.bars)
        out << bar.count;
    return out;
}
} // namespace

// Drives one BatchSession per test function. start() builds it and cleanup() drops it, so no
// window, folder or scripted message answer carries over between tests.
class TestBatchWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, including failed ones. Resetting here destroys
    // the window and session even when a test returns early.
    void cleanup() { m_session.reset(); }

    void previewShowsTheFirstRowsAndTheNumberColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstNumber");
        // The columns give the file, whether it arrives by drop or by the chooser, and what
        // detection should find: number column index, header flag, preview row count, horizontal
        // heading and first number.
        QTest::newRow("CSV with a header, dropped")
            << "名单.csv" << Roster << true << 1 << true << 6 << "第 2 列\n身份证号码" << "110105491231002";
        QTest::newRow("text without a header, chosen")
            << "号码.txt" << Numbers << false << 0 << false << 3 << "第 1 列" << "110105491231002";
        QTest::newRow("workbook, chosen")
            << "名单.xlsx" << workbookRoster() << false << 1 << true << 3 << "第 2 列\n身份证号码" << "11010519491231002x";
        // Thirty lines exceed what the preview shows, so the expected row count is ui::PreviewRows
        // rather than 30.
        QTest::newRow("more rows than the preview holds")
            << "很多.txt" << manyNumbers(30) << true << 0 << false << ui::PreviewRows << "第 1 列"
            << "11010519491231002x";
    }
    void previewShowsTheFirstRowsAndTheNumberColumn()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, dropped);
        QFETCH(int, column);
        QFETCH(bool, header);
        QFETCH(int, rows);
        QFETCH(QString, heading);
        QFETCH(QString, firstNumber);
        // Every test begins with start(). window() and m_session are null until then.
        start();
        m_session->folder.write(name, content);
        if (dropped)
            drop(window(), m_session->path(name));
        else
            choose(window(), m_session->path(name));

        // No message may have been shown. A detection problem would have appeared here as a
        // message text.
        QCOMPARE(m_session->messages.texts(), QStringList());
        QCOMPARE(child<QComboBox>(window(), "column")->currentIndex(), column);
        QCOMPARE(child<QCheckBox>(window(), "header")->isChecked(), header);
        const ui::PreviewModel *model = preview(window());
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), header ? 2 : 1);
        QCOMPARE(model->data(model->index(0, column), Qt::DisplayRole).toString(), firstNumber);
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), heading);
        QCOMPARE(highlightedColumns(window()), QList<int>{column});
        // The proposed output is whatever batch::defaultOutputPath gives for the input, which
        // keeps the window and the command in step.
        QCOMPARE(outputPath(window())->text(), batch::defaultOutputPath(m_session->path(name)));
        // A workbook gives a workbook.
        QCOMPARE(child<QComboBox>(window(), "outputType")->currentText(),
                 name.endsWith(u".xlsx") ? QStringLiteral("XLSX") : QStringLiteral("CSV"));
        // Start is enabled only once a number column is known. previewShownWhenNoColumnIsFound
        // checks the opposite case.
        QVERIFY(button(window(), "start")->isEnabled());
    }

    void anotherColumnAndNoHeaderChangeThePreview()
    {
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        // Index 2 is the telephone column. The marked column follows the combo box directly.
        child<QComboBox>(window(), "column")->setCurrentIndex(2);
        QCOMPARE(highlightedColumns(window()), QList<int>{2});
        // Turning the header off makes the header line an ordinary row: six rows become seven, and
        // 姓名 becomes the first cell.
        child<QCheckBox>(window(), "header")->setChecked(false);
        const ui::PreviewModel *model = preview(window());
        QCOMPARE(model->rowCount(), 7);
        QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("姓名"));
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("第 2 列"));
        QCOMPARE(child<QComboBox>(window(), "column")->itemText(1), QStringLiteral("第 2 列"));
        // The marked column stays at index 2 after the header change, so changing one choice does
        // not reset the other.
        QCOMPARE(highlightedColumns(window()), QList<int>{2});
    }

    void outputTypeAndNameAgree()
    {
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        auto *type = child<QComboBox>(window(), "outputType");
        // Picking XLSX rewrites the proposed output's suffix.
        type->setCurrentIndex(type->findText(QStringLiteral("XLSX")));
        QCOMPARE(outputPath(window())->text(), m_session->path(QStringLiteral("名单-结果.xlsx")));
        outputPath(window())->clear();
        // keyClicks types as a user would, so the window reacts to edits of the text. A .txt name
        // switches the type to TXT.
        QTest::keyClicks(outputPath(window()), QStringLiteral("total.txt"));
        QCOMPARE(type->currentText(), QStringLiteral("TXT"));
        type->setCurrentIndex(type->findText(QStringLiteral("CSV")));
        // Going back to CSV changes only the suffix and keeps the relative name as typed.
        QCOMPARE(outputPath(window())->text(), QStringLiteral("total.csv"));
    }

    // The window writes what the command writes for the same input and
    // choices: byte for byte, and a workbook cell for cell (it records the
    // time it was made).
    void runWritesWhatTheCommandWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outputType");
        // For column, -1 leaves the detected index alone. Otherwise it is a 0-based combo index,
        // while the command's --column counts from 1, so index 2 pairs with "--column 3" below.
        QTest::addColumn<int>("column");     // -1: as detected
        QTest::addColumn<int>("header");     // -1: as detected, else 0 or 1
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("CSV as detected") << "名单.csv" << Roster << "CSV" << -1 << -1 << QStringList();
        QTest::newRow("text file to text") << "号码.txt" << Numbers << "TXT" << -1 << -1 << QStringList();
        QTest::newRow("CSV to a workbook") << "名单.csv" << Roster << "XLSX" << -1 << -1 << QStringList();
        QTest::newRow("workbook to CSV") << "名单.xlsx" << workbookRoster() << "CSV" << -1 << -1 << QStringList();
        QTest::newRow("another column, no header")
            << "名单.csv" << Roster << "CSV" << 2 << 0 << QStringList{"--column", "3", "--no-header"};
    }
    void runWritesWhatTheCommandWrites()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, outputType);
        QFETCH(int, column);
        QFETCH(int, header);
        QFETCH(QStringList, arguments);
        start();
        m_session->folder.write(name, content);
        drop(window(), m_session->path(name));
        // Choices are made only where the row asks for them, so the window's detection is compared
        // against the command's own detection.
        if (column >= 0)
            child<QComboBox>(window(), "column")->setCurrentIndex(column);
        if (header >= 0)
            child<QCheckBox>(window(), "header")->setChecked(header == 1);
        auto *type = child<QComboBox>(window(), "outputType");
        type->setCurrentIndex(type->findText(outputType));
        const QString output = outputPath(window())->text();
        // The third column holds telephone numbers: the window asks first.
        m_session->messages.answers = {ui::MessageAnswer::Yes};
        runToEnd(window());

        // Only the telephone column (index 2) raises the question. Its arguments are column 3, 7
        // rows (six plus the header line now read as data) and 0.
        QCOMPARE(m_session->messages.texts(),
                 column == 2 ? QStringList{ui::FewNumbersQuestion.arg(3).arg(QStringLiteral("7"), QStringLiteral("0"))}
                             : QStringList());
        QVERIFY(showsSummary(window()));
        // The same output path is handed over so the command writes the same type. Its result
        // lands beside the window's under another name.
        const QString commands = commandOutput(*m_session, name, output, arguments);
        if (outputType == u"XLSX") {
            const Table written = readTable(output);
            QCOMPARE(written.error, QString());
            // Seven rows are the header plus Roster's six data rows.
            QCOMPARE(written.rows.size(), 7);
            QCOMPARE(texts(written.rows), texts(readTable(commands).rows));
            QCOMPARE(numberMarks(written.rows), numberMarks(readTable(commands).rows));
        } else {
            // Checked first because bytesOf gives empty for an unreadable file. Otherwise two
            // missing results would compare equal.
            QVERIFY(!bytesOf(output).isEmpty());
            QCOMPARE(bytesOf(output), bytesOf(commands));
        }
    }

    void summaryCountsTheRunAndOpensItsResult()
    {
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        runToEnd(window());

        // Four groups come out of the run. Group 0's counts {3, 0, 1, 0, 1, 1} add up to six, one
        // per data row of Roster.
        const QList<ui::BarGroup> groups = child<ui::BarChart>(window(), "chart")->groups();
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups[0].bars.first().name, QStringLiteral("正确"));
        QCOMPARE(counts(groups[0]), (QList<qint64>{3, 0, 1, 0, 1, 1}));
        QCOMPARE(groups[1].bars.first().name, QStringLiteral("由 15 位升为 18 位"));
        QCOMPARE(counts(groups[1]), QList<qint64>{1});
        QCOMPARE(groups[2].bars.last().name, QStringLiteral("外国人永久居留身份证"));
        // Group 2 sums to 3, so it covers only some of the rows. Its last bar is named 外国人永久居留身份证.
        QCOMPARE(counts(groups[2]), (QList<qint64>{2, 0, 0, 1}));
        QCOMPARE(counts(groups[3]), (QList<qint64>{0, 0, 0, 0, 0}));
        const QString output = m_session->path(QStringLiteral("名单-结果.csv"));
        QVERIFY(child<QLabel>(window(), "summaryText")->text().contains(output));

        QTest::mouseClick(button(window(), "openResult"), Qt::LeftButton);
        QTest::mouseClick(button(window(), "openFolder"), Qt::LeftButton);
        QCOMPARE(m_session->desktop.paths, (QStringList{output, m_session->folder.path()}));
        QCOMPARE(m_session->messages.texts(), QStringList());
    }

    // A run reads its input to the end; "开始" once more reads it afresh and
    // writes the same result again, in place of the first once the user says so.
    void secondRunReadsTheInputAgain()
    {
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        runToEnd(window());
        // The first result is kept to check that the second run writes identical bytes in its
        // place.
        const QByteArray first = m_session->folder.read(QStringLiteral("名单-结果.csv"));
        // The second run finds its own earlier result in place, so the replace question must be
        // answered Yes for it to go ahead.
        m_session->messages.answers = {ui::MessageAnswer::Yes};
        runToEnd(window());
        QCOMPARE(m_session->messages.texts(),
                 QStringList{ui::ReplaceOutputQuestion.arg(m_session->path(QStringLiteral("名单-结果.csv")))});
        QVERIFY(showsSummary(window()));
        // The same counts as the first run show the input was read again from the start, not
        // resumed where the first run ended.
        QCOMPARE(counts(child<ui::BarChart>(window(), "chart")->groups().first()), (QList<qint64>{3, 0, 1, 0, 1, 1}));
        QCOMPARE(m_session->folder.read(QStringLiteral("名单-结果.csv")), first);
    }

    void viewerThatCannotStartIsReported()
    {
        start();
        m_session->folder.write(QStringLiteral("号码.txt"), Numbers);
        drop(window(), m_session->path(QStringLiteral("号码.txt")));
        runToEnd(window());
        // Only the folder click after this line is expected to fail; the message must name the
        // folder.
        const DesktopScript failing(false);
        QTest::mouseClick(button(window(), "openFolder"), Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{ui::CannotOpenMessage.arg(m_session->folder.path())});
    }

    // A large input stopped half-way, by "取消" or by closing the window,
    // while the window keeps reporting progress: no result, no temporary file.
    void stoppedHalfWayLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::addColumn<QString>("outputType");
        QTest::newRow("取消") << false << "CSV";
        QTest::newRow("window closed") << true << "CSV";
        QTest::newRow("取消, workbook") << false << "XLSX";
        QTest::newRow("window closed, workbook") << true << "XLSX";
    }
    void stoppedHalfWayLeavesNothingBehind()
    {
        QFETCH(bool, closeWindow);
        QFETCH(QString, outputType);
        start();
        const QString input = QStringLiteral("两百万行.txt");
        // The workbook case writes one million lines, the CSV case two million. Either is large
        // enough that progress can be seen before the end.
        m_session->folder.write(input, manyNumbers(outputType == u"XLSX" ? 1000000 : 2000000));
        drop(window(), m_session->path(input));
        auto *type = child<QComboBox>(window(), "outputType");
        type->setCurrentIndex(type->findText(outputType));
        // Taken after the input is written and before the run, so a result or temporary file left
        // behind would show up as a difference.
        const QStringList before = m_session->files();
        QTest::mouseClick(button(window(), "start"), Qt::LeftButton);
        // Waits up to 60 s for the first progress, so the stop always lands while rows are still
        // being processed.
        QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(window(), "progress")->value() > 0, 60000);
        QVERIFY(status(window()).startsWith(QStringLiteral("已处理 ")));
        QVERIFY(!idle(window()));
        if (closeWindow) {
            // Destroying the window in the middle of a run stands for the user closing it.
            // window() is null afterwards, so only session checks follow.
            m_session->window.reset();
        } else {
            QTest::mouseClick(button(window(), "cancel"), Qt::LeftButton);
            waitIdle(window());
            QCOMPARE(status(window()), QStringLiteral("已取消，没有写出结果文件。"));
            QVERIFY(!showsSummary(window()));
            // After a cancel, keyboard focus returns to the start button.
            QCOMPARE(focusName(window()), QStringLiteral("start"));
        }
        QCOMPARE(m_session->files(), before);
        // Retried until it is empty, because the release of deleted files still held open may lag
        // behind the stop.
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
        QCOMPARE(m_session->messages.texts(), QStringList());
    }

    // Putting a large workbook together takes seconds after the last row is
    // read; "取消", Esc or closing the window stops that too, and the run
    // ends cancelled, not "完成。", with nothing written and nothing held open.
    void stoppedWhileTheWorkbookIsPutTogether_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("取消") << "取消";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("window closed") << "closed";
    }
    void stoppedWhileTheWorkbookIsPutTogether()
    {
        QFETCH(QString, how);
        start();
        const QString input = QStringLiteral("大名单.txt");
        // 600,000 lines keep the workbook step long enough to interrupt once the status says the
        // result is being written.
        m_session->folder.write(input, manyNumbers(600000));
        drop(window(), m_session->path(input));
        auto *type = child<QComboBox>(window(), "outputType");
        type->setCurrentIndex(type->findText(QStringLiteral("XLSX")));
        const QStringList before = m_session->files();
        QTest::mouseClick(button(window(), "start"), Qt::LeftButton);
        // The wait ends only when the status turns to writing the result, which happens after the
        // last row is read, so the stop hits the assembly step and not the reading step.
        QTRY_VERIFY_WITH_TIMEOUT(status(window()).endsWith(QStringLiteral("正在写入结果文件…")), 60000);
        if (how == u"closed") {
            m_session->window.reset();
        } else {
            if (how == u"Esc")
                QTest::keyClick(window(), Qt::Key_Escape);
            else
                QTest::mouseClick(button(window(), "cancel"), Qt::LeftButton);
            waitIdle(window());
            QCOMPARE(status(window()), QStringLiteral("已取消，没有写出结果文件。"));
            QVERIFY(!showsSummary(window()));
            QCOMPARE(focusName(window()), QStringLiteral("start"));
        }
        QCOMPARE(m_session->files(), before);
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
        QCOMPARE(m_session->messages.texts(), QStringList());
    }

    // The status line follows every choice, and a column in which few cells
    // look like numbers is run only when the user says so.
    void statusFollowsEveryChoice_data()
    {
        QTest::addColumn<bool>("runs"); // the answer is 是
        QTest::newRow("是") << true;
        QTest::newRow("否") << false;
    }
    void statusFollowsEveryChoice()
    {
        QFETCH(bool, runs);
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        // ColumnStatus counts from 1, so the detected index 1 shows as column 2.
        QCOMPARE(status(window()), ui::ColumnStatus.arg(2));
        child<QComboBox>(window(), "column")->setCurrentIndex(2);
        // For the telephone column the status counts six data rows and 0 numbers.
        QCOMPARE(status(window()), ui::FewNumbersStatus.arg(3).arg(QStringLiteral("6"), QStringLiteral("0")));
        child<QComboBox>(window(), "column")->setCurrentIndex(1);
        // Going back to the number column restores the plain status, so the warning does not
        // stick.
        QCOMPARE(status(window()), ui::ColumnStatus.arg(2));
        child<QComboBox>(window(), "column")->setCurrentIndex(2);
        m_session->messages.answers = {runs ? ui::MessageAnswer::Yes : ui::MessageAnswer::No};
        runToEnd(window());
        QCOMPARE(m_session->messages.texts(),
                 QStringList{ui::FewNumbersQuestion.arg(3).arg(QStringLiteral("6"), QStringLiteral("0"))});
        // The question defaults to No, so pressing Enter does not run a doubtful column.
        QVERIFY(m_session->messages.shown.first().noIsDefault);
        QCOMPARE(showsSummary(window()), runs);
        // With No, neither the summary nor a result file appears.
        QCOMPARE(m_session->folder.exists(QStringLiteral("名单-结果.csv")), runs);
    }

    // A file in which no column looks like numbers is still shown; the user
    // picks the column. An empty file says so.
    void previewShownWhenNoColumnIsFound_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("status");
        QTest::newRow("no column of numbers")
            << QByteArray("姓名,电话\n张三,13800138000\n李四,13900139000\n") << 3 << ui::NoNumberColumnStatus;
        QTest::newRow("empty file") << QByteArray() << 0 << ui::EmptyTableStatus;
    }
    void previewShownWhenNoColumnIsFound()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, rows);
        QFETCH(QString, status);
        start();
        m_session->folder.write(QStringLiteral("通讯录.csv"), content);
        drop(window(), m_session->path(QStringLiteral("通讯录.csv")));
        QCOMPARE(m_session->messages.texts(), QStringList());
        QCOMPARE(preview(window())->rowCount(), rows);
        QCOMPARE(highlightedColumns(window()), QList<int>());
        QCOMPARE(drivebatch::status(window()), status);
        // Start stays disabled until a column is picked by hand.
        QVERIFY(!button(window(), "start")->isEnabled());
        // An empty file has no column to pick, so the test ends here.
        if (rows == 0)
            return;
        child<QComboBox>(window(), "column")->setCurrentIndex(1);
        QCOMPARE(highlightedColumns(window()), QList<int>{1});
        QVERIFY(button(window(), "start")->isEnabled());
        QCOMPARE(drivebatch::status(window()),
                 ui::FewNumbersStatus.arg(2).arg(QStringLiteral("3"), QStringLiteral("0")));
    }

    // The encoding, delimiter and sheet the engine found are shown, and each
    // can be chosen: the input is read again that way, and a run reads it so.
    void readChoicesReadTheInputAgain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("detected");
        QTest::addColumn<QString>("choice");   // the control's name
        QTest::addColumn<QString>("option");   // its entry to choose
        QTest::addColumn<QString>("firstCell"); // of the first row afterwards
        QTest::addColumn<int>("column");      // highlighted afterwards, -1 for none
        QTest::newRow("semicolons read as commas")
            << "名单.csv" << QByteArray("张三;110105491231002\n李四;11010519491231002x\n")
            << "文本文件，UTF-8，分号分隔" << "delimiter" << "逗号" << "张三;110105491231002" << -1;
        QTest::newRow("tabs, read as one cell a line")
            << "名单.txt" << QByteArray("张三\t110105491231002\n李四\t11010519491231002x\n")
            << "文本文件，UTF-8，制表符分隔" << "delimiter" << "无（每行一格）" << "张三\t110105491231002" << -1;
        QTest::newRow("GBK read as UTF-8")
            << "名单.csv" << QByteArray("\xd5\xc5\xc8\xfd,110105491231002\n")
            << "文本文件，GBK/GB18030，逗号分隔" << "encoding" << "UTF-8" << "\ufffd\ufffd\ufffd\ufffd" << 1;
        QTest::newRow("the note on the first sheet")
            << "名单.xlsx" << twoSheets() << "Excel 工作簿（.xlsx），共 2 个工作表，读的是“名单”" << "sheet" << "说明"
            << "说明" << -1;
    }
    void readChoicesReadTheInputAgain()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, detected);
        QFETCH(QString, choice);
        QFETCH(QString, option);
        QFETCH(QString, firstCell);
        QFETCH(int, column);
        start();
        m_session->folder.write(name, content);
        drop(window(), m_session->path(name));
        QCOMPARE(child<QLabel>(window(), "detected")->text(), detected);
        auto *chooser = child<QComboBox>(window(), choice);
        QVERIFY(chooser->isEnabled());
        const int index = chooser->findText(option);
        QVERIFY(index >= 0);
        chooser->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. The
        // emit stands in for the user so the window reads the input again.
        emit chooser->activated(index);
        // Reading again runs in the background. Checks before idle would see the old preview.
        waitIdle(window());
        QCOMPARE(m_session->messages.texts(), QStringList());
        QCOMPARE(chooser->currentText(), option);
        QCOMPARE(preview(window())->data(preview(window())->index(0, 0), Qt::DisplayRole).toString(), firstCell);
        // -1 marks cases where the new reading leaves no column looking like numbers. The whole
        // line becomes one cell and start must be disabled.
        QCOMPARE(highlightedColumns(window()), column < 0 ? QList<int>() : QList<int>{column});
        QCOMPARE(button(window(), "start")->isEnabled(), column >= 0);
        if (column < 0)
            return;
        // Only the encoding case gets this far. The run must use the chosen encoding too, so the
        // replacement characters reach the result.
        runToEnd(window());
        QVERIFY(showsSummary(window()));
        const Table written = readTable(outputPath(window())->text());
        // value() returns an empty row or cell when the index is out of range, so a short result
        // fails the comparison rather than crashing.
        QCOMPARE(written.rows.value(1).value(0).text, firstCell);
    }

    // A title above the header: the table starts at the row chosen, the
    // column and header are found below it, and the rows above are left out.
    void tableStartsAtTheRowChosen()
    {
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), "2026 年职工名单\n" + Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        QVERIFY(!child<QCheckBox>(window(), "header")->isChecked());
        child<QSpinBox>(window(), "firstRow")->setValue(2);
        QVERIFY(child<QCheckBox>(window(), "header")->isChecked());
        QCOMPARE(highlightedColumns(window()), QList<int>{1});
        QCOMPARE(preview(window())->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 3);
        QCOMPARE(preview(window())->rowCount(), 6);
        runToEnd(window());
        m_session->folder.write(QStringLiteral("无标题.csv"), Roster);
        // The same roster without its title, run through the command, must give the same cell
        // texts. This shows the title line was left out, not carried along.
        const QString expected = commandOutput(*m_session, QStringLiteral("无标题.csv"), QStringLiteral("x.csv"), {});
        QCOMPARE(texts(readTable(m_session->path(QStringLiteral("名单-结果.csv"))).rows),
                 texts(readTable(expected).rows));
    }

    // A result named without a folder goes beside the input, wherever the
    // program was started; "另存为…" picks a place and a type.
    void resultGoesWhereTheUserSays()
    {
        start();
        QVERIFY(QDir(m_session->folder.path()).mkdir(QStringLiteral("表")));
        m_session->folder.write(QStringLiteral("表/名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("表/名单.csv")));
        // A bare name with no folder resolves beside the input in 表, not in the session folder or
        // the working directory.
        outputPath(window())->setText(QStringLiteral("总表.csv"));
        runToEnd(window());
        QVERIFY(m_session->folder.exists(QStringLiteral("表/总表.csv")));
        QVERIFY(!m_session->folder.exists(QStringLiteral("总表.csv")));

        // The callback runs when the dialog named saveDialog appears. It picks the xlsx filter and
        // a name without a suffix, then accepts.
        whenShown(QStringLiteral("saveDialog"), [&](QWidget *shown) {
            auto *dialog = static_cast<QFileDialog *>(shown);
            dialog->selectNameFilter(dialog->nameFilters().filter(QStringLiteral("xlsx")).first());
            dialog->selectFile(m_session->path(QStringLiteral("另存")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::mouseClick(button(window(), "saveAs"), Qt::LeftButton);
        // The window adds .xlsx from the chosen filter.
        QCOMPARE(outputPath(window())->text(), m_session->path(QStringLiteral("另存.xlsx")));
        QCOMPARE(child<QComboBox>(window(), "outputType")->currentText(), QStringLiteral("XLSX"));
        runToEnd(window());
        QVERIFY(showsSummary(window()));
        QVERIFY(m_session->folder.exists(QStringLiteral("另存.xlsx")));
    }

    // After a run the first rows of the result are shown with their results.
    void summaryShowsTheFirstRowsOfTheResult()
    {
        start();
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        runToEnd(window());
        const auto *model = child<QTableView>(window(), "resultPreview")->model();
        QCOMPARE(model->rowCount(), 6);
        // The result repeats the input's three columns and then appends
        // batch::resultColumnNames().
        QCOMPARE(model->columnCount(), 3 + batch::resultColumnNames().size());
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("第 4 列\n结果"));
        // Column 4 of 张三's row holds 11010519491231002x, while that row's input had the 15-digit
        // 110105491231002.
        QCOMPARE(model->data(model->index(0, 4)).toString(), QStringLiteral("11010519491231002x"));
    }

    // A drop is always a copy, never a move, whatever the file manager
    // proposes; several files at once get a message and open none.
    void dropsAreCopies()
    {
        start();
        m_session->folder.write(QStringLiteral("号码.txt"), Numbers);
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        QWidget *area = child<QWidget>(window(), "dropArea");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_session->path(QStringLiteral("号码.txt")))});
        const QPointF centre = QRectF(area->rect()).center();
        // Shift is held and both copy and move are offered. The area must still choose copy, both
        // when the drag enters and on the drop.
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::ShiftModifier);
        QApplication::sendEvent(area, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent dropped(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(area, &dropped);
        QCOMPARE(dropped.dropAction(), Qt::CopyAction);
        // Opening a dropped file finishes in the background, so the test waits before checking
        // start.
        waitIdle(window());
        QVERIFY(button(window(), "start")->isEnabled());

        data.setUrls({QUrl::fromLocalFile(m_session->path(QStringLiteral("名单.csv"))),
                      QUrl::fromLocalFile(m_session->path(QStringLiteral("号码.txt")))});
        // Two URLs at once: entering is accepted, and the drop itself is what gets refused with
        // the message.
        QDragEnterEvent enterSeveral(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enterSeveral);
        QVERIFY(enterSeveral.isAccepted());
        QDropEvent several(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &several);
        // SeveralFilesMessage gets the number of files, here 2.
        QCOMPARE(m_session->messages.texts(), QStringList{ui::SeveralFilesMessage.arg(2)});
        // The preview still shows 号码.txt, dropped first, so the refused drop left the open file as
        // it was.
        QCOMPARE(preview(window())->data(preview(window())->index(0, 0), Qt::DisplayRole).toString(),
                 QStringLiteral("110105491231002"));
    }

    // Every button has an Alt shortcut, and each one its own; the ring that
    // marks the focus goes where Tab goes.
    void everyButtonHasItsOwnShortcut()
    {
        start();
        const auto *ring = child<ui::FocusRing>(window(), "focusRing");
        // Before any file, the focus ring is on the choose button. After a drop it moves to start.
        QCOMPARE(ring->target(), button(window(), "chooseFile"));
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        QCOMPARE(ring->target(), button(window(), "start"));
        QTest::keyClick(window()->focusWidget(), Qt::Key_Tab);
        QVERIFY(window()->focusWidget() != button(window(), "start"));
        QCOMPARE(ring->target(), window()->focusWidget());
        QList<QKeySequence> shortcuts;
        for (const QPushButton *each : window()->findChildren<QPushButton *>()) {
            // mnemonic() gives Alt plus the letter marked with & in the text, or an empty sequence
            // if none is marked. Each button's text names the failure.
            const QKeySequence shortcut = QKeySequence::mnemonic(each->text());
            QVERIFY2(!shortcut.isEmpty(), qPrintable(each->text()));
            // Every button in the window, shown or not, must have its own distinct key.
            QVERIFY2(!shortcuts.contains(shortcut), qPrintable(each->text()));
            shortcuts << shortcut;
        }
    }

    // The window can be resized and maximised, and at its smallest it fits a
    // 1366×768 screen at 125 % (a panel of 40 pixels and a title bar of 30
    // taken off), also with fonts half as large again; the status line is
    // never cut.
    void smallestWindowFitsASmallScreen_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("fonts as set") << 1.0;
        QTest::newRow("fonts at 144 dpi") << 1.5;
    }
    void smallestWindowFitsASmallScreen()
    {
        QFETCH(double, fontScale);
        const QFont saved = QApplication::font();
        QFont larger = saved;
        larger.setPointSizeF(saved.pointSizeF() * fontScale);
        // The larger font is set only while start() builds the window and is put back at once, so
        // later tests get the normal font.
        QApplication::setFont(larger);
        start();
        QApplication::setFont(saved);
        QVERIFY(window()->maximumSize().width() > window()->minimumSize().width());
        QVERIFY(window()->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QSize smallest = window()->minimumSize();
        // At 125 % the smallest window must fit within 1366 × (768 − 40 − 30). That means at most
        // 1092.8 by 558.4 pixels before scaling.
        QVERIFY2(smallest.width() * 1.25 <= 1366 && smallest.height() * 1.25 <= 768 - 40 - 30,
                 qPrintable(QStringLiteral("%1×%2").arg(smallest.width()).arg(smallest.height())));
        m_session->folder.write(QStringLiteral("名单.csv"), Roster);
        drop(window(), m_session->path(QStringLiteral("名单.csv")));
        // The telephone column gives the longest status text, the hardest case for wrapping.
        child<QComboBox>(window(), "column")->setCurrentIndex(2); // the longest status
        window()->resize(smallest);
        QTRY_COMPARE(window()->size(), smallest);
        QLabel *line = child<QLabel>(window(), "status");
        // A label shorter than heightForWidth at its width would cut off wrapped lines.
        QTRY_VERIFY(line->height() >= line->heightForWidth(line->width()));
        QVERIFY(window()->rect().contains(line->geometry()));
        QVERIFY(child<QTableView>(window(), "preview")->height() > line->height());
    }

    // An input longer than a worksheet holds is known before a workbook run:
    // the user is offered CSV instead, or goes back to the choice.
    void tooManyRowsForAWorkbookAreKnownFirst_data()
    {
        QTest::addColumn<bool>("csv"); // the answer is 是
        QTest::newRow("是: CSV") << true;
        QTest::newRow("否") << false;
    }
    void tooManyRowsForAWorkbookAreKnownFirst()
    {
        QFETCH(bool, csv);
        start();
        // 1,100,000 lines is more than the 1,048,576 rows an xlsx worksheet holds. The question
        // must come before anything is written.
        m_session->folder.write(QStringLiteral("大名单.txt"), manyNumbers(1100000));
        drop(window(), m_session->path(QStringLiteral("大名单.txt")));
        auto *type = child<QComboBox>(window(), "outputType");
        type->setCurrentIndex(type->findText(QStringLiteral("XLSX")));
        m_session->messages.answers = {csv ? ui::MessageAnswer::Yes : ui::MessageAnswer::No};
        runToEnd(window());
        QCOMPARE(m_session->messages.shown.size(), 1);
        // Only the start of the message is checked: the estimated count formatted with a thousands
        // separator.
        QVERIFY(m_session->messages.texts().first().startsWith(QStringLiteral("这个文件约有 1,")));
        QCOMPARE(type->currentText(), csv ? QStringLiteral("CSV") : QStringLiteral("XLSX"));
        QCOMPARE(showsSummary(window()), csv);
        QCOMPARE(m_session->folder.exists(QStringLiteral("大名单-结果.csv")), csv);
        // Neither answer produces a workbook.
        QVERIFY(!m_session->folder.exists(QStringLiteral("大名单-结果.xlsx")));
    }

    // A workbook run that fails (here: a cell longer than a sheet holds)
    // leaves nothing behind and holds nothing open either.
    void failedWorkbookRunHoldsNothingOpen()
    {
        start();
        // The last line's second cell has 40,000 characters, more than the 32,767 an xlsx cell
        // holds. The 3000 lines before it make the failure come after real work has been done.
        m_session->folder.write(QStringLiteral("长.csv"),
                                manyNumbers(3000) + "110105491231002," + QByteArray(40000, 'x') + '\n');
        drop(window(), m_session->path(QStringLiteral("长.csv")));
        auto *type = child<QComboBox>(window(), "outputType");
        type->setCurrentIndex(type->findText(QStringLiteral("XLSX")));
        const QStringList before = m_session->files();
        runToEnd(window());
        QCOMPARE(m_session->messages.texts(),
                 QStringList{ui::RunFailedMessage.arg(batch::failure::cellTooLong())});
        QCOMPARE(m_session->files(), before);
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
    }

    // Each input the window cannot use: the reader's reason under the file's
    // name, or its own words, and the window waits for another file.
    void badInputGetsItsMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, folder, fifo or missing
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message"); // {path}: the input's full path
        // Builds the expected text with the file's name and the reader's reason, the same way the
        // window does.
        const auto unreadable = [](const QString &name, const QString &reason) {
            return ui::UnreadableInputMessage.arg(name, reason);
        };
        // The size is given explicitly because the bytes contain NULs, which would otherwise end
        // the array early.
        QTest::newRow("not a table") << "照片.png" << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                     << unreadable("照片.png", batch::failure::notATable());
        QTest::newRow("workbook encrypted by a spreadsheet program")
            << "加密.xlsx" << "file"
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                   .append(504, '\0')
                   .append(reinterpret_cast<const char *>(u"EncryptedPackage"), 32) // the stream that seals it
            << unreadable("加密.xlsx", batch::failure::encryptedWorkbook());
        // Keeping only the first half of a valid workbook gives a damaged file.
        QTest::newRow("damaged workbook") << "损坏.xlsx" << "file" << workbookRoster().first(workbookRoster().size() / 2)
                                          << unreadable("损坏.xlsx", batch::failure::damagedWorkbook());
        QTest::newRow("text named as a workbook") << "号码.xlsx" << "file" << Numbers
                                                  << unreadable("号码.xlsx", batch::failure::damagedWorkbook());
        // {path} is left as a placeholder here and filled with the full path in the test, because
        // the session folder does not exist yet while rows are built.
        QTest::newRow("folder") << "名单.csv" << "folder" << QByteArray()
                                << unreadable("名单.csv", batch::failure::inputIsFolder("{path}"));
        QTest::newRow("FIFO") << "管道.csv" << "fifo" << QByteArray()
                              << unreadable("管道.csv", batch::failure::inputNotAFile("{path}"));
        // missing creates nothing, so the dropped path does not exist.
        QTest::newRow("gone before it was read") << "名单.csv" << "missing" << QByteArray()
                                                 << unreadable("名单.csv", batch::failure::inputMissing("{path}"));
    }
    void badInputGetsItsMessage()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        start();
        const QString path = m_session->path(name);
        if (kind == u"file")
            m_session->folder.write(name, content);
        else if (kind == u"folder")
            QVERIFY(QDir(m_session->folder.path()).mkdir(name));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        drop(window(), path);
        // replace() changes the fetched copy. Messages without {path} stay as they are.
        QCOMPARE(m_session->messages.texts(), QStringList{message.replace(QStringLiteral("{path}"), path)});
        QVERIFY(!button(window(), "start")->isEnabled());
        QCOMPARE(preview(window())->rowCount(), 0);
        // After the message the window is idle and ready for another file.
        QVERIFY(idle(window()));
    }

    // Each result the window cannot write: nothing written, nothing changed.
    void badOutputGetsItsMessage_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message"); // {path}: the output's full path
        const auto failed = [](const QString &reason) { return ui::RunFailedMessage.arg(reason); };
        // An empty name and an unknown suffix get the same message.
        QTest::newRow("no known type") << "结果.doc" << ui::OutputTypeMessage;
        QTest::newRow("no name") << "" << ui::OutputTypeMessage;
        QTest::newRow("the input itself") << "号码.txt" << ui::OutputIsInputMessage;
        QTest::newRow("a folder in the way") << "旧结果.csv"
                                             << failed(batch::failure::outputIsFolder("{path}"));
        QTest::newRow("in a file, not a folder") << "号码.txt/结果.csv" << failed(batch::failure::unwritable("{path}"));
        QTest::newRow("in a folder that is not there") << "没有/结果.xlsx" << failed(batch::failure::unwritable("{path}"));
    }
    void badOutputGetsItsMessage()
    {
        QFETCH(QString, output);
        QFETCH(QString, message);
        start();
        m_session->folder.write(QStringLiteral("号码.txt"), Numbers);
        // This folder sits exactly where the "a folder in the way" output goes. It is created for
        // every row, so before covers it too.
        QVERIFY(QDir(m_session->folder.path()).mkdir(QStringLiteral("旧结果.csv")));
        drop(window(), m_session->path(QStringLiteral("号码.txt")));
        const QStringList before = m_session->files();
        outputPath(window())->setText(output);
        runToEnd(window());
        // The {path} in each message is the output resolved in the session folder, where the input
        // lies.
        QCOMPARE(m_session->messages.texts(), QStringList{message.replace(QStringLiteral("{path}"), m_session->path(output))});
        // The folder in the way stays empty, so no result was written inside it.
        QVERIFY(QDir(m_session->path(QStringLiteral("旧结果.csv"))).isEmpty());
        QVERIFY(!showsSummary(window()));
        QCOMPARE(m_session->files(), before);
        // The input is unchanged even when the output named it.
        QCOMPARE(m_session->folder.read(QStringLiteral("号码.txt")), Numbers);
    }

    void existingOutputIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("是") << true;
        QTest::newRow("否") << false;
    }
    void existingOutputIsReplacedOnlyWhenTheUserSaysSo()
    {
        QFETCH(bool, replace);
        start();
        m_session->folder.write(QStringLiteral("号码.txt"), Numbers);
        const QString output = m_session->path(QStringLiteral("号码-结果.csv"));
        // An existing result with known text makes both a replacement and a kept file visible.
        m_session->folder.write(QStringLiteral("号码-结果.csv"), "上次的结果");
        drop(window(), m_session->path(QStringLiteral("号码.txt")));
        m_session->messages.answers = {replace ? ui::MessageAnswer::Yes : ui::MessageAnswer::No};
        runToEnd(window());
        QCOMPARE(m_session->messages.texts(), QStringList{ui::ReplaceOutputQuestion.arg(output)});
        const ui::MessageRequest &asked = m_session->messages.shown.first();
        // The question offers only Yes and No, with No as the default, so a careless Enter keeps
        // the old result.
        QCOMPARE(asked.buttons, ui::MessageButtons::YesNo);
        QVERIFY(asked.noIsDefault);
        QCOMPARE(showsSummary(window()), replace);
        QCOMPARE(m_session->folder.read(QStringLiteral("号码-结果.csv")) == "上次的结果", !replace);
    }

    void missingRegionTableGetsItsMessage()
    {
        start();
        // Removes the region table from the session folder so that neither place searched holds
        // it.
        QFile::remove(m_session->path(QStringLiteral("地址代码库.dat")));
        m_session->folder.write(QStringLiteral("号码.txt"), Numbers);
        drop(window(), m_session->path(QStringLiteral("号码.txt")));
        runToEnd(window());
        // The message lists both places searched, separated by a carriage return: the session
        // folder and share/qivaro beside the program's bin folder.
        const QString places = m_session->path(QStringLiteral("地址代码库.dat")) + u'\r'
            + QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/qivaro/地址代码库.dat"))
                  .absoluteFilePath();
        QCOMPARE(m_session->messages.texts(), QStringList{ui::MissingTableMessage.arg(places)});
        // No result file is written when the region table is missing.
        QVERIFY(!m_session->folder.exists(QStringLiteral("号码-结果.csv")));
    }

    // Without arguments, or with --window and a file as a file manager's
    // "打开方式" passes it, qivaro-batch is no command: it opens its window
    // and waits for the user, where the command would end at once and write
    // a result.
    void withoutArgumentsTheProgramWaitsInItsWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList();
        QTest::newRow("--window and a file") << QStringList{"--window", "名单.csv"};
    }
    void withoutArgumentsTheProgramWaitsInItsWindow()
    {
        QFETCH(QStringList, arguments);
        // Uses its own folder and no session: the program is started as a process, and no window
        // is built in this test.
        const WorkFolder folder;
        folder.write(QStringLiteral("名单.csv"), Roster);
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(QString::fromUtf8(QIVARO_BATCH), arguments);
        QVERIFY(program.waitForStarted());
        // waitForFinished returning false means the program is still running after 1.5 s. If it
        // ended early, its stderr is shown as the reason.
        QVERIFY2(!program.waitForFinished(1500), program.readAllStandardError().constData());
        // The program is killed and waited for so that no process outlives the test.
        program.kill();
        program.waitForFinished();
        // No result beside the file, as a command run would have written.
        QVERIFY(!folder.exists(QStringLiteral("名单-结果.csv")));
    }

private:
    // Each session gets the region table built with the tests, so runs can look up places.
    void start() { m_session = std::make_unique<BatchSession>(QString::fromUtf8(QIVARO_REGION_TABLE)); }
    // Null before start() or after a test resets the window.
    QWidget *window() const { return m_session->window.get(); }

    // Owns the window, its folder and the scripted messages. cleanup() drops them after each test.
    std::unique_ptr<BatchSession> m_session;
};

QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
