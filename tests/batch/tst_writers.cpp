// Writing tables: the bytes of CSV and text files, workbooks read back, and
// an output that never lies half-written where the result should be.

#include "batch/tablefiles.h"
#include "batch/failures.h"
#include "openfiles.h"
#include "tablefiles.h"
#include "workfolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#ifndef Q_OS_WIN
#include "filesizelimit.h"
#endif

using namespace qivaro::batch;
using namespace Qt::StringLiterals;

using Rows = QList<QStringList>;
Q_DECLARE_METATYPE(OutputEncoding)

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

WriterOptions optionsFor(TableFormat format, OutputEncoding encoding = OutputEncoding::Utf8, QList<int> numberColumns = {})
{
    WriterOptions options;
    options.format = format;
    options.encoding = encoding;
    options.numberColumns = numberColumns;
    return options;
}

// Writes rows to path; empty, or the reason of the first failure.
QString writeTable(const QString &path, const Rows &rows, const WriterOptions &options)
{
    QString error;
    const std::unique_ptr<RowWriter> writer = openRowWriter(path, options, &error);
    if (!writer)
        return error;
    for (const QStringList &row : rows) {
        if (!writer->write(row))
            return writer->error();
    }
    return writer->finish() ? QString() : writer->error();
}

// Everything in the folder, hidden files too.
QStringList entries(const WorkFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Standard output going to a file while it lives.
class StandardOutputTo {
public:
    explicit StandardOutputTo(const QString &path)
        : m_saved((std::fflush(stdout), ::dup(STDOUT_FILENO)))
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StandardOutputTo()
    {
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved;
};

// Enough rows to pass any buffer and a 64 KiB file size cap.
Rows manyRows()
{
    return Rows(20000, {u"110105194912310012"_s, u"张三"_s, u"正确"_s});
}

} // namespace

class TestWriters : public QObject {
    Q_OBJECT
private slots:
    // Quotation marks only where RFC 4180 needs them; number columns start
    // with a tab, so that spreadsheets keep their digits.
    void csvBytes_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<OutputEncoding>("encoding");
        QTest::addColumn<QList<int>>("numberColumns");
        QTest::addColumn<QByteArray>("bytes");
        const OutputEncoding utf8 = OutputEncoding::Utf8;
        QTest::newRow("plain cells") << Rows{{"a", "b"}, {"c", "d"}} << utf8 << QList<int>{} << Bom + "a,b\r\nc,d\r\n";
        QTest::newRow("quoted where needed")
            << Rows{{"a,b", "say \"hi\"", "1\r\n2", "x\ry", "z\nw", " sp ", "", "\t"}} << utf8 << QList<int>{}
            << Bom + "\"a,b\",\"say \"\"hi\"\"\",\"1\r\n2\",\"x\ry\",\"z\nw\", sp ,,\t\r\n";
        // Characters to mind are looked for eight at a time: on each side of the edges.
        QTest::newRow("quoted where needed, past eight characters")
            << Rows{{"abcdefgh,", "abcdefg\"", "abcdefghijklmno\n", "abcdefghijklmnop-", "张三李四王五赵六,"}} << utf8
            << QList<int>{}
            << Bom + u"\"abcdefgh,\",\"abcdefg\"\"\",\"abcdefghijklmno\n\",abcdefghijklmnop-,\"张三李四王五赵六,\"\r\n"_s.toUtf8();
        // ASCII above the comma is written sixteen characters at a time: what
        // lies at the range's edges, in a block of sixteen and after one.
        QTest::newRow("cells at the edges of plain ASCII, past sixteen characters")
            << Rows{{"abcdefghijklmnop,", "abcdefghijklmno\u007F", "abcdefghijklmnop\u0080", "abcdefghijklmno号q",
                     "a-cdefghijklmnopq", "abcdefghijklmnop q", "abcdefghijklmnopqrstuvwxyzABCDEF\""}}
            << utf8 << QList<int>{}
            << Bom
                   + u"\"abcdefghijklmnop,\",abcdefghijklmno\u007F,abcdefghijklmnop\u0080,abcdefghijklmno号q,"
                     "a-cdefghijklmnopq,abcdefghijklmnop q,\"abcdefghijklmnopqrstuvwxyzABCDEF\"\"\"\r\n"_s.toUtf8();
        QTest::newRow("number columns: a tab before a digit, none before a header")
            << Rows{{"身份证号", "姓名", "1"}, {"110105194912310012", "张三", "2"}, {"", "李四", ""}, {"1,2", "x", "3"}}
            << utf8 << QList<int>{0, 2}
            << Bom + u"身份证号,姓名,\t1\r\n\t110105194912310012,张三,\t2\r\n,李四,\r\n\"\t1,2\",x,\t3\r\n"_s.toUtf8();
        QTest::newRow("formulas disarmed, signed numbers and dashes left alone")
            << Rows{{"=1+1", "+1+1", "-1+1", "@SUM(A1)", "\t=1", "\r\t-2+3", "-5", "+86", "-1,000.50", "-", "a=b"}}
            << utf8 << QList<int>{}
            << Bom + "'=1+1,'+1+1,'-1+1,'@SUM(A1),'\t=1,\"'\r\t-2+3\",-5,+86,\"-1,000.50\",-,a=b\r\n";
        // What a sheet shows as a signed number, and what only starts like one.
        QTest::newRow("signed numbers with currency, exponent and per cent; near misses disarmed")
            << Rows{{"-¥20.00", "+$3", "-1.5E+3", "-2e7", "-5 %", "+5%", "-5.", "-1e", "-¥", "-5x", "-,5"}}
            << utf8 << QList<int>{}
            << Bom + u"-¥20.00,+$3,-1.5E+3,-2e7,-5 %,+5%,'-5.,'-1e,'-¥,'-5x,\"'-,5\"\r\n"_s.toUtf8();
        QTest::newRow("GBK, no byte order mark")
            << Rows{{"张三", "1"}} << OutputEncoding::Gb18030 << QList<int>{} << "\xD5\xC5\xC8\xFD,1\r\n"_ba;
        QTest::newRow("GB18030 beyond GBK")
            << Rows{{"\u0080"}} << OutputEncoding::Gb18030 << QList<int>{} << "\x81\x30\x81\x30\r\n"_ba;
        QTest::newRow("no rows") << Rows{} << utf8 << QList<int>{} << Bom;
        QTest::newRow("a row of one empty cell, and one of none")
            << Rows{{""}, {}} << utf8 << QList<int>{} << Bom + "\"\"\r\n\r\n";
    }
    void csvBytes()
    {
        QFETCH(Rows, rows);
        QFETCH(OutputEncoding, encoding);
        QFETCH(QList<int>, numberColumns);
        QFETCH(QByteArray, bytes);
        WorkFolder folder;
        QCOMPARE(writeTable(u"out.csv"_s, rows, optionsFor(TableFormat::Csv, encoding, numberColumns)), QString());
        QCOMPARE(folder.read(u"out.csv"_s), bytes);
    }

    // One line per row, cells between tabs; a number in a number column in
    // quotation marks after a tab, so that spreadsheets keep it as text.
    void textBytes_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<OutputEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("tabs and line breaks in cells become spaces")
            << Rows{{"a", "b\tc", "d\re\nf"}, {"110105194912310012"}} << OutputEncoding::Utf8
            << "a\tb c\td e f\n\"\t110105194912310012\"\n"_ba;
        QTest::newRow("UTF-8, no byte order mark") << Rows{{"张三"}} << OutputEncoding::Utf8 << u"张三\n"_s.toUtf8();
        // One to four bytes a character; a surrogate without its pair becomes
        // the replacement character, and nothing after it is lost.
        QTest::newRow("UTF-8 of every length, a lone surrogate")
            << Rows{{"aé€😀", u"x"_s + QChar(0xD800) + u"张"_s, u"\uFFFD\uFFFF"_s}} << OutputEncoding::Utf8
            << "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\tx\xEF\xBF\xBD\xE5\xBC\xA0\t\xEF\xBF\xBD\xEF\xBF\xBF\n"_ba;
        // ASCII is narrowed sixteen characters at a time: others on each side of
        // the edges (none of the cells a number, which would be quoted).
        QTest::newRow("other characters at the edges of ASCII runs")
            << Rows{{"a123456789abcde张", "a123456789abcdef张", "a123456789abcdefg张a123456789abcdefé"}}
            << OutputEncoding::Utf8
            << u"a123456789abcde张\ta123456789abcdef张\ta123456789abcdefg张a123456789abcdefé\n"_s.toUtf8();
        QTest::newRow("GBK") << Rows{{"张三", ""}} << OutputEncoding::Gb18030 << "\xD5\xC5\xC8\xFD\t\n"_ba;
        QTest::newRow("GBK, other characters at the edges of ASCII runs")
            << Rows{{"a123456789abcdef张", "a123456789abcdefg张"}} << OutputEncoding::Gb18030
            << "a123456789abcdef\xD5\xC5\ta123456789abcdefg\xD5\xC5\n"_ba;
        QTest::newRow("GBK with a stand-in for what it cannot hold")
            << Rows{{"吉\U00020BB7", "😀"}} << OutputEncoding::Gbk << "\xBC\xAA?\t?\n"_ba;
        QTest::newRow("formulas disarmed, a cell that begins with a quotation mark quoted")
            << Rows{{"=1+1", "\"引\"号", "-5"}} << OutputEncoding::Utf8 << u"'=1+1\t\"\"\"引\"\"号\"\t-5\n"_s.toUtf8();
    }
    void textBytes()
    {
        QFETCH(Rows, rows);
        QFETCH(OutputEncoding, encoding);
        QFETCH(QByteArray, bytes);
        WorkFolder folder;
        QCOMPARE(writeTable(u"out.txt"_s, rows, optionsFor(TableFormat::Text, encoding, {0})), QString());
        QCOMPARE(folder.read(u"out.txt"_s), bytes);
    }

    // Rows encoded away from the writer, in chunks by two encoders, come out
    // as the same bytes as rows written one by one, and the first row that
    // held a character GBK lacks is counted across the chunks.
    void encodedRowsAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OutputEncoding>("encoding");
        QTest::newRow("CSV, UTF-8") << u"out.csv"_s << OutputEncoding::Utf8;
        QTest::newRow("CSV, GBK") << u"out.csv"_s << OutputEncoding::Gbk;
        QTest::newRow("text, GBK") << u"out.txt"_s << OutputEncoding::Gbk;
        QTest::newRow("text, GB18030") << u"out.txt"_s << OutputEncoding::Gb18030;
    }
    void encodedRowsAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(OutputEncoding, encoding);
        const Rows rows{{u"身份证号"_s, u"姓名"_s},
                        {u"110105194912310012"_s, u"张三"_s},
                        {u"=1+1"_s, u"a,\"b\""_s},
                        {u""_s},
                        {u"2"_s, u"吉\U00020BB7"_s},
                        {u"3"_s, u"😀 x\ty"_s}};
        const WriterOptions options = optionsFor(*outputFormatOf(name), encoding, {0});
        WorkFolder folder;
        QCOMPARE(writeTable(u"one-by-one"_s + name, rows, options), QString());

        QString error;
        const std::unique_ptr<RowWriter> writer = openRowWriter(name, options, &error);
        QVERIFY2(writer, qPrintable(error));
        const std::unique_ptr<RowEncoder> encoders[] = {writer->newEncoder(), writer->newEncoder()};
        QVERIFY(encoders[0] && encoders[1]);
        QVERIFY(writer->write(rows[0]));
        for (const auto &[from, to] : {std::pair{1, 3}, std::pair{3, 6}}) {
            RowEncoder &encoder = *encoders[from % 2];
            for (int i = from; i < to; ++i) {
                OutputRow row;
                for (const QString &text : rows[i])
                    row.cells.append(Cell{text});
                row.width = row.cells.size();
                encoder.encode(RowParts::of(row));
            }
            QVERIFY(writer->writeEncoded(encoder.take()));
        }
        QVERIFY(writer->finish());
        QCOMPARE(folder.read(name), folder.read(u"one-by-one"_s + name));
        const bool gbk = encoding == OutputEncoding::Gbk;
        QCOMPARE(writer->notes().replacedCharacters, gbk ? 2 : 0);
        QCOMPARE(writer->notes().firstReplacedRow, gbk ? 5 : 0);
    }

    // Whatever a cell holds, the reader gives back what the writer wrote, but
    // for a formula, which gets a "'" before it, and the empty cells that end
    // a row, which are left out.
    void csvReadsBack_data()
    {
        QTest::addColumn<OutputEncoding>("encoding");
        QTest::newRow("UTF-8") << OutputEncoding::Utf8;
        QTest::newRow("GB18030") << OutputEncoding::Gb18030;
    }
    void csvReadsBack()
    {
        QFETCH(OutputEncoding, encoding);
        const QStringList cells{"a,b", "\"", "\"\"", "a\"b\"c", "1\r\n2", "\r", "\n", " lead", "trail ", "\t",
                                "张三", "", "=1+1", "😀", "1.10105E+17"};
        Rows rows{cells, {""}, {"x"}};
        for (const QString &cell : cells)
            rows.append({cell, cell});
        WorkFolder folder;
        QCOMPARE(writeTable(u"out.csv"_s, rows, optionsFor(TableFormat::Csv, encoding)), QString());
        const Table table = readTable(folder.filePath(u"out.csv"_s));
        QCOMPARE(table.error, QString());
        Rows expected = rows;
        for (QStringList &row : expected) {
            row.replaceInStrings(QRegularExpression(u"^=1\\+1$"_s), u"'=1+1"_s);
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
        }
        QCOMPARE(texts(table.rows), expected);
    }

    // Every cell a string cell, in its place; empty cells are left out, so a
    // row's empty cells at its end do not come back.
    void workbookReadsBack()
    {
        const Rows rows{{"身份证号", "姓名"},
                        {"110105194912310012", "张三"},
                        {"0012", "", "1.10105E+17"},
                        {},
                        {"a\x01z", "_x0041_", "tab\tcr\rlf\n", " spaces "},
                        {"😀", "TRUE", "42"}};
        WorkFolder folder;
        QCOMPARE(writeTable(u"out.xlsx"_s, rows, optionsFor(TableFormat::Workbook, OutputEncoding::Utf8, {0})),
                 QString());
        const Table table = readTable(folder.filePath(u"out.xlsx"_s));
        QCOMPARE(table.error, QString());
        QCOMPARE(texts(table.rows), rows);
        QCOMPARE(numberMarks(table.rows), (QStringList{"..", "..", "...", "", "....", "..."}));
    }

    // A sheet holds 1,048,576 rows and 16,384 columns; what does not fit is
    // a failure, with nothing left behind.
    void workbookLimits_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<QString>("reason");
        QTest::newRow("all rows fit") << 1048576 << QStringList{"x"} << QString();
        QTest::newRow("one row too many") << 1048577 << QStringList{"x"} << failure::tooManyRows();
        QTest::newRow("one column too many")
            << 1 << QStringList(16385, u"x"_s) << failure::tooManyColumns();
        QTest::newRow("a cell too long")
            << 1 << QStringList{QString(32768, u'x')} << failure::cellTooLong();
    }
    void workbookLimits()
    {
        QFETCH(int, rowCount);
        QFETCH(QStringList, lastRow);
        QFETCH(QString, reason);
        WorkFolder folder;
        QString error;
        const std::unique_ptr<RowWriter> writer =
            openRowWriter(u"out.xlsx"_s, optionsFor(TableFormat::Workbook), &error);
        for (int row = 1; row < rowCount; ++row)
            QVERIFY(writer->write(QStringList()));
        const bool written = writer->write(lastRow) && writer->finish();
        QCOMPARE(writer->error(), reason);
        QCOMPARE(written, reason.isEmpty());
        QCOMPARE(entries(folder), reason.isEmpty() ? QStringList{"out.xlsx"} : QStringList{});
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
    }

    void existingOutputIsKept_data() { addOutputFormats(); }
    void existingOutputIsKept()
    {
        QFETCH(TableFormat, format);
        QFETCH(QString, name);
        WorkFolder folder;
        folder.write(name, "before");
        QCOMPARE(writeTable(name, {{"a"}}, optionsFor(format)), failure::outputExists(name));
        QCOMPARE(folder.read(name), "before"_ba);
        QCOMPARE(entries(folder), QStringList{name});
    }

    // Overwriting replaces the file only when the new one is complete, and
    // keeps its permissions.
    void overwriteReplacesAtFinish_data() { addOutputFormats(); }
    void overwriteReplacesAtFinish()
    {
        QFETCH(TableFormat, format);
        QFETCH(QString, name);
        WorkFolder folder;
        folder.write(name, "before");
        QVERIFY(QFile::setPermissions(folder.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        WriterOptions options = optionsFor(format);
        options.overwrite = true;
        QString error;
        const std::unique_ptr<RowWriter> writer = openRowWriter(name, options, &error);
        QVERIFY(writer);
        for (const QStringList &row : manyRows())
            QVERIFY(writer->write(row));
        QCOMPARE(folder.read(name), "before"_ba);
        QVERIFY(writer->finish());
        QCOMPARE(texts(readTable(folder.filePath(name)).rows), manyRows());
#ifndef Q_OS_WIN // Windows files have a read-only flag, no owner and group bits
        QCOMPARE(QFile::permissions(folder.filePath(name)),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
#endif
        QCOMPARE(entries(folder), QStringList{name});
    }

    // A file that takes the name while the writer works is not replaced.
    void fileAppearingMeanwhileIsKept_data() { addOutputFormats(); }
    void fileAppearingMeanwhileIsKept()
    {
        QFETCH(TableFormat, format);
        QFETCH(QString, name);
        WorkFolder folder;
        QString error;
        const std::unique_ptr<RowWriter> writer = openRowWriter(name, optionsFor(format), &error);
        QVERIFY(writer->write({"a"}));
        folder.write(name, "theirs");
        QVERIFY(!writer->finish());
        QCOMPARE(writer->error(), failure::outputExists(name));
        QCOMPARE(folder.read(name), "theirs"_ba);
        QCOMPARE(entries(folder), QStringList{name});
    }

    void abandonedWriterLeavesNothing_data() { addOutputFormats(); }
    void abandonedWriterLeavesNothing()
    {
        QFETCH(TableFormat, format);
        QFETCH(QString, name);
        WorkFolder folder;
        QString error;
        std::unique_ptr<RowWriter> writer = openRowWriter(name, optionsFor(format), &error);
        for (const QStringList &row : manyRows())
            QVERIFY(writer->write(row));
        QVERIFY(!entries(folder).isEmpty()); // the temporary file
        writer.reset();
        QCOMPARE(entries(folder), QStringList());
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
    }

    // Cancelled while the workbook is put together: finish() stops, says so,
    // and nothing is left in the folder or held open.
    void cancelledWorkbookLeavesNothing()
    {
        WorkFolder folder;
        const std::atomic_bool cancel{true};
        WriterOptions options = optionsFor(TableFormat::Workbook);
        options.cancel = &cancel;
        QString error;
        const std::unique_ptr<RowWriter> writer = openRowWriter(u"out.xlsx"_s, options, &error);
        for (const QStringList &row : manyRows())
            QVERIFY(writer->write(row));
        QVERIFY(!writer->finish());
        QCOMPARE(writer->error(), failure::cancelled());
        QCOMPARE(entries(folder), QStringList());
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
    }

#ifndef Q_OS_WIN // file-size limits
    // A disk that fills up (here: a cap on file sizes) fails the writer, and
    // what it wrote is gone.
    void fullDiskLeavesNothing_data() { addOutputFormats(); }
    void fullDiskLeavesNothing()
    {
        QFETCH(TableFormat, format);
        QFETCH(QString, name);
        WorkFolder folder;
        QString error;
        const std::unique_ptr<RowWriter> writer = openRowWriter(name, optionsFor(format), &error);
        bool written = true;
        {
            const FileSizeLimit limit(64 * 1024);
            for (const QStringList &row : manyRows())
                written = written && writer->write(row);
            written = written && writer->finish();
        }
        QVERIFY(!written);
        QCOMPARE(writer->error(), failure::writeFailed(name, EFBIG));
        QVERIFY(!writer->write({"a"}));
        QVERIFY(!writer->finish());
        QCOMPARE(entries(folder), QStringList());
        QTRY_COMPARE(deletedFilesHeldOpen(), QStringList());
    }
#endif

    void unwritableTargets_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << u"none/out.csv"_s << failure::unwritable(u"none/out.csv"_s);
        QTest::newRow("folder that is a file") << u"file/out.csv"_s << failure::unwritable(u"file/out.csv"_s);
        QTest::newRow("a folder, even to overwrite") << u"folder"_s << failure::outputIsFolder(u"folder"_s);
    }
    void unwritableTargets()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        WorkFolder folder;
        folder.write(u"file"_s, "x");
        QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
        WriterOptions options = optionsFor(TableFormat::Csv);
        options.overwrite = true;
        QCOMPARE(writeTable(path, {{"a"}}, options), reason);
        QCOMPARE(entries(folder), (QStringList{"file", "folder"}));
        QCOMPARE(QDir(folder.filePath(u"folder"_s)).isEmpty(), true);
    }

    // "-" writes straight to standard output; a workbook cannot go there.
    void standardOutput_data()
    {
        QTest::addColumn<TableFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("CSV") << TableFormat::Csv << Bom + "a,\"b,c\"\r\n" << QString();
        QTest::newRow("text") << TableFormat::Text << "a\tb,c\n"_ba << QString();
        QTest::newRow("workbook") << TableFormat::Workbook << QByteArray() << failure::workbookOnStandardOutput();
    }
    void standardOutput()
    {
        QFETCH(TableFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WorkFolder folder;
        QString error;
        {
            const StandardOutputTo output(folder.filePath(u"captured"_s));
            error = writeTable(u"-"_s, {{"a", "b,c"}}, optionsFor(format));
        }
        QCOMPARE(error, reason);
        QCOMPARE(folder.read(u"captured"_s), bytes);
    }

#ifndef Q_OS_WIN // /dev/full
    void fullStandardOutput()
    {
        QString error;
        {
            const StandardOutputTo output(u"/dev/full"_s);
            error = writeTable(u"-"_s, {{"a"}}, optionsFor(TableFormat::Csv));
        }
        // /dev/full fails every write as a full disk does.
        QCOMPARE(error, failure::diskFull(u"标准输出"_s));
    }
#endif
};

QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
