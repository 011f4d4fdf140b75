// Reading tables: CSV and text inputs in either encoding, workbooks, and the
// inputs that are no table at all.

#include "batch/batchjob.h"
#include "batch/failures.h"
#include "batch/inputfile.h"
#include "batch/rowreader.h"
#include "common/codepage936.h"
#include "common/gb18030.h"
#include "helperchecks.h"
#include "tablefiles.h"
#include "workbookfixture.h"
#include "workfolder.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qivaro;
using namespace qivaro::batch;
using namespace Qt::StringLiterals;

using Rows = QList<QStringList>;
// Registered so these types can serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::optional<TextEncoding>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(qivaro::batch::TextEncoding)
Q_DECLARE_METATYPE(qivaro::batch::Delimiter)
Q_DECLARE_METATYPE(qivaro::batch::InputFormat)

namespace {

// Bytes that fill the first block of an input up to its last byte or bytes:
// lines of x, then what the test puts at the block's end.
QByteArray fillerBefore(const QByteArray &end)
{
    // The filler plus end makes exactly BlockSize bytes, so end sits at the very end of the first
    // block; end must be shorter than a block. With end "y\r", BlockSize - 3 x's and a line feed
    // come first.
    const qsizetype size = InputFile::BlockSize - end.size();
    QByteArray filler(size, 'x');
    // The line feed closes the x line, so end begins a fresh line. fillerLine(end.size()) gives
    // that line's text: BlockSize - end.size() - 1 x's.
    filler[size - 1] = '\n';
    return filler + end;
}
// The line of x before an end of size bytes.
QStringList fillerLine(qsizetype size) { return {QString(InputFile::BlockSize - size - 1, u'x')}; }

// The rows of the table at path read in chunks, after the first rows read
// one by one, as many as each of firstRows says: the rows of oneByOne, their
// texts and number marks.
bool readsTheSameInChunks(const QString &path, const Table &oneByOne, std::initializer_list<qsizetype> firstRows)
{
    // Each count starts a separate read from the beginning of the file, and each read is compared
    // with the same one-by-one table.
    for (const qsizetype first : firstRows) {
        const Table inChunks = readTableInChunks(path, first);
        HELPER_COMPARE(inChunks.error, QString());
        HELPER_COMPARE(texts(inChunks.rows), texts(oneByOne.rows));
        // Comparing texts alone would miss a cell whose number mark changed at a chunk edge.
        HELPER_COMPARE(numberMarks(inChunks.rows), numberMarks(oneByOne.rows));
    }
    return true;
}

// "张三" in GBK.
const QByteArray ZhangSanGbk("\xD5\xC5\xC8\xFD");

// Standard input redirected from a file while it lives.
class StandardInputFrom {
public:
    // m_saved is a duplicate of the real standard input, taken before it is replaced, so the
    // destructor can put it back.
    explicit StandardInputFrom(const QString &path)
        : m_saved(::dup(STDIN_FILENO))
    {
        // After dup2, descriptor 0 refers to the file as well, so the extra descriptor from open
        // is closed at once.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    // Restores the saved standard input over the file and closes the duplicate, so later tests
    // read the real one again.
    ~StandardInputFrom()
    {
        ::dup2(m_saved, STDIN_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved;
};

} // namespace

class TestReaders : public QObject {
    Q_OBJECT
private slots:
    // CSV: RFC 4180 as spreadsheets write it, and what they leave loose.
    // Text: each line is one cell, whatever it holds.
    void rows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("rows");
        // Every CSV row uses the name in.csv, so the format comes from the name, not from the
        // bytes.
        const auto csv = [](const char *name, const QByteArray &bytes, const Rows &rows) {
            QTest::addRow("CSV: %s", name) << u"in.csv"_s << bytes << rows;
        };
        csv("CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}});
        csv("LF, no end on the last line", "a,b\nc,d", {{"a", "b"}, {"c", "d"}});
        // A CR on its own also ends a line.
        csv("CR alone", "a\rb\r", {{"a"}, {"b"}});
        csv("comma inside quotes", "\"a,b\",c\r\n", {{"a,b", "c"}});
        csv("doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", {{"say \"hi\"", "\""}});
        // Line breaks inside quotes are kept exactly, CR LF and LF alike, and do not start new
        // rows.
        csv("line breaks inside quotes", "\"1\r\n2\",\"3\n4\",x\r\n", {{"1\r\n2", "3\n4", "x"}});
        // Empty cells at the end of a row are left out: a line of a million
        // commas costs nothing.
        csv("empty cells", ",,\r\n\"\",x\r\n,y,,\r\n", {{}, {"", "x"}, {"", "y"}});
        // In CSV an empty line is a row with no cells. The text reader below makes it a row of one
        // empty cell instead.
        csv("an empty line is a row of no cells", "a\r\n\r\nb\n\nc", {{"a"}, {}, {"b"}, {}, {"c"}});
        // Only a quote at the very start of a cell opens quoting. After a space, a quote is plain
        // text and stays in the cell.
        csv("spaces and tabs are kept", " a ,\tb\t, \" c\" \r\n", {{" a ", "\tb\t", " \" c\" "}});
        csv("quote inside an unquoted cell", "a\"b,c\r\n", {{"a\"b", "c"}});
        // An unclosed quote takes everything to the end of the input, line breaks included.
        csv("quotes left open to the end", "a,\"b\r\nc", {{"a", "b\r\nc"}});
        csv("nothing", QByteArray(), {});
        // Only the first byte order mark is dropped. The second one, and the one that starts cell
        // b, stay as U+FEFF characters.
        csv("a cell may begin with U+FEFF, after the byte order mark",
            "\xEF\xBB\xBF\xEF\xBB\xBF" "a,\xEF\xBB\xBF" "b", {{u"\uFEFFa"_s, u"\uFEFFb"_s}});
        // The input ends partway through a multi-byte character, so it is not valid UTF-8, and the
        // whole input is decoded as GB18030.
        csv("ending inside a character, which is no UTF-8 then", "a,\xE5\xBC", {{"a", fromGb18030("\xE5\xBC")}});
        // The CR is the last byte of the first block and the LF is the first byte of the next.
        // Together they must make one line end, with no empty row between y and z.
        csv("CR LF split between blocks", fillerBefore("y\r") + "\nz\r\n", {fillerLine(2), {"y"}, {"z"}});
        // The quoted cell opens in the first block and closes in the second, and its comma stays
        // inside the cell.
        csv("quoted cell across blocks", fillerBefore("\"ab") + "c,d\",e\r\n", {fillerLine(3), {"abc,d", "e"}});
        // Lines without a quotation mark are split before libcsv sees any,
        // up to the line of the first one: the same rows either way.
        csv("line across blocks", fillerBefore("ab,c") + "d\r\n", {fillerLine(4), {"ab", "cd"}});
        // After the block edge come empty cells, trailing commas, a bare CR, an empty line, spaces
        // and tabs, and finally a CR LF inside quotes.
        csv("lines of every shape, then quotes", fillerBefore(",a,,\r") + "\n\r\n \t,b\rc,\"d\r\ne\",f\r\n",
            {fillerLine(5), {"", "a"}, {}, {" \t", "b"}, {"c", "d\r\ne", "f"}});
        // ASCII is widened sixteen bytes at a time: other bytes on each side of the edges.
        csv("other characters at the edges of ASCII runs",
            u"0123456789abcde张,0123456789abcdef张,0123456789abcdefg张0123456789abcdefé\r\n"_s.toUtf8(),
            {{u"0123456789abcde张"_s, u"0123456789abcdef张"_s, u"0123456789abcdefg张0123456789abcdefé"_s}});
        // Cell ends are looked for sixteen bytes at a time: ends on each side of the edges.
        csv("cell and line ends at the edges of sixteen bytes",
            "0123456789abcde,0123456789abcdef\r\n0123456789abcdefg\n,0123456789abcd\r0123456789abcdefghijklmnopqrstu,\n",
            {{"0123456789abcde", "0123456789abcdef"}, {"0123456789abcdefg"}, {"", "0123456789abcd"},
             {"0123456789abcdefghijklmnopqrstu"}});
        // The line starts in the first block with no quote, and its quote comes only after the
        // edge. The rows split ahead of that quote must match what libcsv gives.
        csv("the first quotation mark in a line across blocks", fillerBefore("a,b") + "c,\"d\"\r\n",
            {fillerLine(3), {"a", "bc", "d"}});

        const auto text = [](const char *name, const QByteArray &bytes, const Rows &rows) {
            QTest::addRow("text: %s", name) << u"in.txt"_s << bytes << rows;
        };
        // Text rows use the name in.txt, which picks the text format.
        text("LF", "110105\n220203\n", {{"110105"}, {"220203"}});
        text("a cell may begin with U+FEFF", "a\n\xEF\xBB\xBF" "b\n", {{"a"}, {u"\uFEFFb"_s}});
        text("CR LF, CR, no end", "a\r\nb\rc", {{"a"}, {"b"}, {"c"}});
        // Unlike CSV, an empty line here is one empty cell, and CR LF counts as a single line end.
        text("empty lines are empty cells", "a\n\n\r\nb\n", {{"a"}, {""}, {""}, {"b"}});
        text("commas, quotes and tabs are text", "a,b\n\"c\"\td\n", {{"a,b"}, {"\"c\"\td"}});
        text("CR LF split between blocks", fillerBefore("y\r") + "\nz", {fillerLine(2), {"y"}, {"z"}});
        text("line across blocks", fillerBefore("ab") + "cd\n", {fillerLine(2), {"abcd"}});
    }
    void rows()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, rows);
        WorkFolder folder;
        folder.write(name, bytes);
        const Table table = readTable(folder.filePath(name));
        QCOMPARE(table.error, QString());
        QCOMPARE(texts(table.rows), rows);
        // Batch work reads the same rows in chunks, after the first rows.
        QVERIFY(readsTheSameInChunks(folder.filePath(name), table, {0, 1}));
    }

    // Rows read in chunks, after some read one by one, are the rows read one
    // by one, their cells' texts and number marks, across the chunks' edges
    // and whatever the encoding.
    void rowsInChunks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray csv;
        QByteArray text;
        // More than two full chunks of rows, so the reads cross at least two chunk edges.
        for (int i = 0; i < 2 * RowChunk::Rows + 1000; ++i) {
            const QByteArray number = QByteArray::number(110105194912310000LL + i);
            // Every seventh line carries a quoted cell with a comma and a CR LF inside. The other
            // lines carry trailing empty cells, an exponent-form number or plain text, with mixed
            // line ends.
            csv += number + (i % 7 == 0 ? ",\"张,\r\n三\"\r\n" : i % 7 == 1 ? ",,,\r\n" : i % 7 == 2 ? ",1.10105E+17\n" : ",x\r\n");
            // Every eleventh line is followed by an empty line, which is a row of no cells.
            if (i % 11 == 0)
                csv += "\r\n";
            // Each text line ends in a bare CR. The leading LF of every fifth line joins the
            // previous CR into a CR LF, and at i = 0 it makes an empty first line.
            text += (i % 5 == 0 ? "\n" : i % 5 == 1 ? "1.10105E+17\r\n" : "李四 ") + number + "\r";
        }
        // The UTF-16 input is the FF FE mark followed by the string's UTF-16 units, copied byte
        // for byte.
        const auto utf16 = [](const QByteArray &utf8) {
            const QString decoded = QString::fromUtf8(utf8);
            return "\xFF\xFE"_ba + QByteArray(reinterpret_cast<const char *>(decoded.utf16()), decoded.size() * 2);
        };
        QTest::newRow("CSV, UTF-8") << u"in.csv"_s << csv;
        QTest::newRow("CSV, GB18030") << u"in.csv"_s << toGb18030(QString::fromUtf8(csv));
        QTest::newRow("CSV, UTF-16") << u"in.csv"_s << utf16(csv);
        QTest::newRow("text, UTF-8") << u"in.txt"_s << text;
        QTest::newRow("text, GB18030") << u"in.txt"_s << toGb18030(QString::fromUtf8(text));
    }
    void rowsInChunks()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        WorkFolder folder;
        folder.write(name, bytes);
        const Table oneByOne = readTable(folder.filePath(name));
        // The counts of first rows straddle the chunk edges: none, one, a thousand, one on either
        // side of a full chunk, and one past two chunks.
        constexpr qsizetype Chunk = RowChunk::Rows;
        // Guards the counts below: even after 2 * Chunk + 1 rows read one by one, at least a
        // thousand rows are left to be read in chunks.
        QVERIFY(oneByOne.error.isEmpty() && oneByOne.rows.size() > 2 * Chunk + 1000);
        QVERIFY(readsTheSameInChunks(folder.filePath(name), oneByOne, {0, 1, 1000, Chunk - 1, Chunk, Chunk + 1, 2 * Chunk + 1}));
    }

    // .csv and .txt name the format; any other name leaves it to the first
    // line.
    void formatByNameAndFirstLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("rows");
        const QByteArray commas = "a,b\nc\n";
        // The extension is matched without regard to case.
        QTest::newRow(".csv") << u"in.CSV"_s << commas << Rows{{"a", "b"}, {"c"}};
        QTest::newRow(".txt") << u"in.txt"_s << commas << Rows{{"a,b"}, {"c"}};
        QTest::newRow("other name, comma in the first line") << u"in.dat"_s << commas << Rows{{"a", "b"}, {"c"}};
        // With no extension, a quote in the first line makes the file CSV, and the quoted cell
        // keeps its line break.
        QTest::newRow("other name, quote in the first line")
            << u"in"_s << "\"a\nb\"\n"_ba << Rows{{"a\nb"}};
        // The first line has no comma, so the file is read as text and the later comma stays
        // inside its cell.
        QTest::newRow("other name, comma only later") << u"in.dat"_s << "a\nb,c\n"_ba << Rows{{"a"}, {"b,c"}};
    }
    void formatByNameAndFirstLine()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, rows);
        WorkFolder folder;
        folder.write(name, bytes);
        QCOMPARE(texts(readTable(folder.filePath(name)).rows), rows);
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<TextEncoding>>("encoding");
        QTest::addColumn<QString>("name");
        const QByteArray zhangSan = u"张三"_s.toUtf8();
        // An empty optional leaves the encoding to detection. The last three rows name an encoding
        // instead.
        const std::optional<TextEncoding> detected;
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + zhangSan << detected << u"张三"_s;
        QTest::newRow("UTF-8 without") << zhangSan << detected << u"张三"_s;
        QTest::newRow("GBK") << ZhangSanGbk << detected << u"张三"_s;
        QTest::newRow("GB18030 beyond GBK") << "\x81\x30\x81\x30\xD5\xC5"_ba << detected << u"\u0080张"_s;
        // A prefix of these bytes would pass as UTF-8, yet the whole input must be read as
        // GB18030, as the expected text from fromGb18030 shows.
        QTest::newRow("GBK whose first character would be valid UTF-8")
            << "\xC4\xA1" + ZhangSanGbk << detected << fromGb18030("\xC4\xA1" + ZhangSanGbk);
        // The first block is pure ASCII, so detection must not settle on an encoding before
        // reaching the GBK bytes in the second block.
        QTest::newRow("ASCII for a whole block, then GBK")
            << fillerBefore("\n") + ZhangSanGbk << detected << u"张三"_s;
        // Only the first byte of ZhangSanGbk ends the first block, and the rest opens the second,
        // so 张 is split across the edge.
        QTest::newRow("GBK cut by the end of the first block")
            << fillerBefore(ZhangSanGbk.first(1)) + ZhangSanGbk.sliced(1) << detected << u"张三"_s;
        // The first two of 张's three UTF-8 bytes end the first block.
        QTest::newRow("UTF-8 cut by the end of the first block")
            << fillerBefore(zhangSan.first(2)) + zhangSan.sliced(2) << detected << u"张三"_s;
        // 卢萍 in GBK is C2 AC C6 BC, also valid UTF-8 for "¬Ƽ".
        QTest::newRow("short GBK that is valid UTF-8")
            << "\xC2\xAC\xC6\xBC"_ba << detected << u"卢萍"_s;
        QTest::newRow("UTF-8 with a zero-width no-break space") << u"张\uFEFF三"_s.toUtf8() << detected << u"张\uFEFF三"_s;
        // A named encoding overrides detection, even where the bytes are valid UTF-8.
        QTest::newRow("told GBK, bytes that would be UTF-8")
            << zhangSan << std::optional(TextEncoding::Gb18030) << fromGb18030(zhangSan);
        QTest::newRow("told UTF-8, GBK bytes")
            << ZhangSanGbk << std::optional(TextEncoding::Utf8) << QString::fromUtf8(ZhangSanGbk);
        // The UTF-8 byte order mark is removed even when GB18030 was named.
        QTest::newRow("told GBK, a byte order mark still goes")
            << "\xEF\xBB\xBF" + ZhangSanGbk << std::optional(TextEncoding::Gb18030) << u"张三"_s;
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<TextEncoding>, encoding);
        QFETCH(QString, name);
        WorkFolder folder;
        // Each input is tried as both .csv and .txt. The appended ",1" makes a second cell in CSV
        // but stays inside the single text cell, so only the text before the comma is compared.
        for (const QString &file : {u"in.csv"_s, u"in.txt"_s}) {
            folder.write(file, bytes + ",1\n");
            const Table table = readTable(folder.filePath(file), encoding);
            QCOMPARE(table.error, QString());
            QVERIFY(!table.rows.isEmpty());
            // The last row is taken because inputs built with fillerBefore put the x line first.
            QCOMPARE(table.rows.last().first().text.section(u',', 0, 0), name);
        }
    }

    // A spreadsheet's exponent form means the digits were lost; anything else
    // is text as it stands.
    void exponentFormIsANumber_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("storedAsNumber");
        // The cases show the form that counts: one digit, an optional point followed by at least
        // one decimal, E or e, a plus sign and digits, with spaces allowed around it.
        QTest::newRow("five decimals") << u"1.10105E+17"_s << true;
        QTest::newRow("fourteen decimals") << u"1.10105194912310E+17"_s << true;
        QTest::newRow("no decimals") << u"1E+17"_s << true;
        QTest::newRow("small e, spaces around") << u" 1.1e+17 "_s << true;
        QTest::newRow("eighteen digits") << u"110105194912310012"_s << false;
        QTest::newRow("with check character X") << u"11010519491231001X"_s << false;
        QTest::newRow("no plus") << u"1.1E17"_s << false;
        QTest::newRow("point without decimals") << u"1.E+17"_s << false;
        QTest::newRow("two digits before the point") << u"11.1E+17"_s << false;
        QTest::newRow("no exponent digits") << u"1.1E+"_s << false;
        QTest::newRow("text after") << u"1.1E+17x"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void exponentFormIsANumber()
    {
        QFETCH(QString, cell);
        QFETCH(bool, storedAsNumber);
        WorkFolder folder;
        for (const QString &file : {u"in.csv"_s, u"in.txt"_s}) {
            // In CSV the cell is followed by a second cell, x; in text the whole line is the cell.
            folder.write(file, cell.toUtf8() + (file.endsWith(u"csv") ? ",x\n" : "\n"));
            const Table table = readTable(folder.filePath(file));
            QCOMPARE(table.rows.size(), 1);
            QCOMPARE(table.rows[0][0].text, cell); // kept as it was
            QCOMPARE(table.rows[0][0].storedAsNumber, storedAsNumber);
        }
    }

    // Cells of each type, in their places: gaps between cells are empty
    // cells, rows the sheet skips are rows of no cells.
    void workbookCells_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QByteArray>("sharedStrings");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("numbers");
        // Each string in numbers holds one mark per cell of its row: # for cells stored as
        // numbers, and . for text, booleans, errors and gaps. C1 has a style but no value, so it
        // yields no cell.
        QTest::newRow("numbers as stored")
            << R"(<row r="1"><c r="A1"><v>1.10105194912310E+17</v></c><c r="B1" t="n"><v>110105194912310000</v></c><c r="C1" s="3"/></row>)"_ba
            << QByteArray() << Rows{{"1.10105194912310E+17", "110105194912310000"}} << QStringList{"##"};
        // Shared string index 1 is the second si, and the formula cell gives its cached value.
        QTest::newRow("shared, inline and formula strings")
            << R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" t="inlineStr"><is><t>220203</t></is></c><c r="C1" t="str"><f>A1</f><v>x</v></c></row>)"_ba
            << "<si><t>first</t></si><si><t>110105194912310012</t></si>"_ba
            << Rows{{"110105194912310012", "220203", "x"}} << QStringList{"..."};
        // The phonetic run in rPh is left out, and xml:space keeps the trailing space of the
        // second run.
        QTest::newRow("rich text without its phonetic guide")
            << R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"_ba
            << R"(<si><r><t>张</t></r><r><rPr><b/></rPr><t xml:space="preserve">三 </t></r><rPh sb="0" eb="1"><t>zhang</t></rPh></si>)"_ba
            << Rows{{"张三 "}} << QStringList{"."};
        // Booleans become TRUE and FALSE and the error cell becomes its code; none of them is
        // marked as a number.
        QTest::newRow("booleans and errors")
            << R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c><c r="C1" t="e"><v>#N/A</v></c></row>)"_ba
            << QByteArray() << Rows{{"TRUE", "FALSE", "#N/A"}} << QStringList{"..."};
        // AA is the 27th column, so 26 empty cells come before it. Rows 1, 3 and 4 have no cells.
        QTest::newRow("gaps between cells and rows")
            << R"(<row r="2"><c r="B2" t="inlineStr"><is><t>b</t></is></c><c r="D2"><v>4</v></c></row><row r="5"><c r="AA5"><v>1</v></c></row>)"_ba
            << QByteArray() << Rows{{}, {"", "b", "", "4"}, {}, {}, {QStringList(26, QString()) << "1"}}
            << QStringList{"", "...#", "", "", QString(26, u'.') + u'#'};
        // A cell without r follows the one before it, and a row without r follows the previous
        // row.
        QTest::newRow("cells and rows without references follow on")
            << R"(<row><c><v>1</v></c><c t="inlineStr"><is><t>2</t></is></c></row><row><c r="B2"><v>3</v></c><c><v>4</v></c></row>)"_ba
            << QByteArray() << Rows{{"1", "2"}, {"", "3", "4"}} << QStringList{"#.", ".##"};
        // _x000D_ becomes a CR, while _x005F_ stands for an underscore, so _x005F_x0041_ is left
        // as the text _x0041_.
        QTest::newRow("escaped characters")
            << R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_x000D_b_x005F_x0041_c</t></is></c></row>)"_ba
            << QByteArray() << Rows{{"a\rb_x0041_c"}} << QStringList{"."};
        QTest::newRow("an empty row") << R"(<row r="1"/><row r="2"><c r="A2"><v>1</v></c></row>)"_ba
            << QByteArray() << Rows{{}, {"1"}} << QStringList{"", "#"};
    }
    void workbookCells()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QByteArray, sharedStrings);
        QFETCH(Rows, rows);
        QFETCH(QStringList, numbers);
        WorkFolder folder;
        workbook::writeZip(folder.filePath(u"in.xlsx"_s), workbook::parts(sheetData, sharedStrings));
        const Table table = readTable(folder.filePath(u"in.xlsx"_s));
        QCOMPARE(table.error, QString());
        QCOMPARE(texts(table.rows), rows);
        QCOMPARE(numberMarks(table.rows), numbers);
    }

    // The first sheet in tab order that is a worksheet, wherever its file
    // lies; a workbook is told by its content, whatever its name.
    void workbookFirstWorksheet()
    {
        WorkFolder folder;
        // The replacements below rely on parts[1] holding the sheet list, parts[2] its
        // relationships and parts[3] the worksheet.
        workbook::Parts parts = workbook::parts(R"(<row r="1"><c r="A1"><v>2</v></c></row>)");
        // A chart sheet goes first in tab order, and a second worksheet holding 3 is placed after
        // the first.
        parts[1].second.replace("<sheets>", R"(<sheets><sheet name="Chart" sheetId="3" r:id="rId9"/>)");
        parts[1].second.replace("r:id=\"rId1\"/>", R"(r:id="rId1"/><sheet name="Other" sheetId="2" r:id="rId3"/>)");
        const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        parts[2].second.replace("</Relationships>",
                                "<Relationship Id=\"rId9\" Type=\"" + type
                                    + "chartsheet\" Target=\"chartsheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\""
                                    + type + "worksheet\" Target=\"/xl/worksheets/other.xml\"/></Relationships>");
        // The first worksheet moves under xl/sheets with a space in its name. Its target uses ..
        // and %20, which must resolve to the renamed part.
        parts[2].second.replace("Target=\"worksheets/sheet1.xml\"", "Target=\"../xl/sheets/first%20one.xml\"");
        parts[3].first = u"xl/sheets/first one.xml"_s;
        parts.append({u"xl/worksheets/other.xml"_s, parts[3].second});
        parts.last().second.replace("<v>2</v>", "<v>3</v>");
        // The name book.dat gives no hint, so the workbook must be recognised from its bytes.
        workbook::writeZip(folder.filePath(u"book.dat"_s), parts);
        const Table table = readTable(folder.filePath(u"book.dat"_s));
        QCOMPARE(table.error, QString());
        // Only the 2 from the first worksheet is read: the chart sheet is passed over, and the
        // other worksheet is not read.
        QCOMPARE(texts(table.rows), (Rows{{"2"}}));
    }

    // Cells of a workbook as the sheet shows them: a date, currency, a
    // percent, a long fraction; the number as stored stays beside it.
    void workbookCellsAsShown()
    {
        // A cell's s picks an entry of cellXfs, whose numFmtId picks the code: 164 and 165 come
        // from numFmts, 9 and 14 are built in, and 0 is General.
        const QByteArray styles = R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/>)"
                                  R"(<numFmt numFmtId="165" formatCode="&quot;¥&quot;#,##0.00"/></numFmts>)"
                                  R"(<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
                                  R"(<xf numFmtId="9"/><xf numFmtId="14"/></cellXfs>)";
        // D1 has no style, so General shows 15 significant digits. F1 is text with a date style,
        // which leaves it as it stands with no format.
        const QByteArray row = R"(<row r="1"><c r="A1" s="1"><v>14611</v></c><c r="B1" s="2"><v>1000.5</v></c>)"
                               R"(<c r="C1" s="3"><v>0.0500000000000000000007</v></c><c r="D1"><v>0.3333333333333333</v></c>)"
                               R"(<c r="E1" s="4"><v>45322</v></c><c r="F1" s="1" t="inlineStr"><is><t>文字</t></is></c></row>)";
        WorkFolder folder;
        workbook::writeZip(folder.filePath(u"in.xlsx"_s), workbook::parts({{u"Sheet1"_s, row}}, {}, styles));
        const Table table = readTable(folder.filePath(u"in.xlsx"_s));
        QCOMPARE(table.error, QString());
        QCOMPARE(table.rows.size(), 1);
        QStringList shown;
        QStringList stored;
        QStringList formats;
        for (const Cell &cell : table.rows[0]) {
            shown << cell.displayed();
            stored << cell.text;
            formats << cell.numberFormat;
        }
        QCOMPARE(shown, (QStringList{"1940-01-01", "¥1,000.50", "5%", "0.333333333333333", "2024/1/31", "文字"}));
        QCOMPARE(stored, (QStringList{"14611", "1000.5", "0.0500000000000000000007", "0.3333333333333333", "45322", "文字"}));
        // Style 9 comes back as its code 0%, style 14 as yyyy/m/d, the unstyled number as General,
        // and the text cell with an empty format.
        QCOMPARE(formats, (QStringList{"yyyy\\-mm\\-dd", "\"¥\"#,##0.00", "0%", "General", "yyyy/m/d", ""}));
    }

    // Text whose cells a tab separates (Excel's and WPS's "文本文件(制表符分隔)",
    // this program's own .txt results), Excel's "Unicode 文本" (UTF-16 with a
    // byte order mark, tab-separated), and CSV with semicolons.
    void delimitedText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<Delimiter>("delimiter");
        const QString text = u"姓名\t身份证号\r\n张三\t11010519491231002X\r\n"_s;
        const Rows rows{{"姓名", "身份证号"}, {"张三", "11010519491231002X"}};
        QTest::newRow("tab-separated .txt") << u"in.txt"_s << text.toUtf8() << rows << TextEncoding::Utf8
                                            << Delimiter::Tab;
        QTest::newRow("tab-separated, any name") << u"in"_s << text.toUtf8() << rows << TextEncoding::Utf8
                                                 << Delimiter::Tab;
        QTest::newRow("UTF-16, little-endian")
            << u"in.txt"_s << "\xFF\xFE"_ba + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
            << rows << TextEncoding::Utf16Le << Delimiter::Tab;
        QByteArray bigEndian = "\xFE\xFF"_ba;
        // The big-endian bytes are built by hand, high byte first for each UTF-16 unit.
        for (const QChar c : text)
            bigEndian.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QTest::newRow("UTF-16, big-endian") << u"in.txt"_s << bigEndian << rows << TextEncoding::Utf16Be
                                            << Delimiter::Tab;
        // The quoted cells carry a leading tab and doubled quotes, which the reader undoes. The
        // apostrophe before =1+1 is kept as text.
        QTest::newRow("this program's own .txt result")
            << u"out.txt"_s << "号码\t结果\n\"\t110105491231002\"\t正确\n\"\"\"引号\"\t'=1+1\n"_ba
            << Rows{{"号码", "结果"}, {"\t110105491231002", "正确"}, {"\"引号", "'=1+1"}} << TextEncoding::Utf8
            << Delimiter::Tab;
        QTest::newRow("CSV with semicolons") << u"in.csv"_s << "姓名;号码\n张三;110105491231002\n"_ba
                                             << Rows{{"姓名", "号码"}, {"张三", "110105491231002"}} << TextEncoding::Utf8
                                             << Delimiter::Semicolon;
        // The only tab is inside quotes, so the comma is the delimiter.
        QTest::newRow("a tab in quotation marks separates nothing")
            << u"in.dat"_s << "\"x\ty\",z\n"_ba << Rows{{"x\ty", "z"}} << TextEncoding::Utf8 << Delimiter::Comma;
        // With no tabs or commas, each line is one cell and there is no delimiter.
        QTest::newRow("GBK, one cell a line") << u"in.txt"_s << "\xD5\xC5\xC8\xFD\n"_ba << Rows{{"张三"}}
                                              << TextEncoding::Gb18030 << Delimiter::None;
    }
    void delimitedText()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, rows);
        QFETCH(TextEncoding, encoding);
        QFETCH(Delimiter, delimiter);
        WorkFolder folder;
        folder.write(name, bytes);
        QString error;
        // Empty options leave the format, encoding and delimiter for the reader to find.
        const std::unique_ptr<RowReader> reader = openRowReader(folder.filePath(name), {}, &error);
        QVERIFY2(reader, qPrintable(error));
        Rows read;
        // next fills row and returns false at the end. The error() check below tells a true end
        // apart from a failure.
        for (Row row; reader->next(row);)
            read.append(texts({row}).first());
        QCOMPARE(reader->error(), QString());
        QCOMPARE(read, rows);
        QCOMPARE(reader->description().format, InputFormat::Text);
        QCOMPARE(reader->description().encoding, encoding);
        QCOMPARE(reader->description().delimiter, delimiter);
    }

    // The sheet read: the one asked for by name or number, else the first
    // with a column of numbers.
    void sheets_data()
    {
        QTest::addColumn<std::optional<QString>>("choice");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("error");
        // With no choice, 说明 is passed over for holding only text, and 名单 at index 1 is the first
        // sheet with a number, even though 备用 also has one.
        QTest::newRow("first with numbers") << std::optional<QString>() << 1 << QString();
        QTest::newRow("by name") << std::optional(u"说明"_s) << 0 << QString();
        // Sheet numbers count from 1, so 3 selects index 2.
        QTest::newRow("by number") << std::optional(u"3"_s) << 2 << QString();
        // A number past the last sheet is refused, and the reason lists every sheet name.
        QTest::newRow("no such sheet") << std::optional(u"4"_s) << -1 << failure::noSuchSheet(u"4"_s, {u"说明"_s, u"名单"_s, u"备用"_s});
    }
    void sheets()
    {
        QFETCH(std::optional<QString>, choice);
        QFETCH(int, sheet);
        QFETCH(QString, error);
        WorkFolder folder;
        workbook::writeZip(folder.filePath(u"in.xlsx"_s),
                           workbook::parts({{u"说明"_s, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>请勿改动</t></is></c></row>)"},
                                            {u"名单"_s, R"(<row r="1"><c r="A1"><v>110105491231002</v></c></row>)"},
                                            {u"备用"_s, R"(<row r="1"><c r="A1"><v>3</v></c></row>)"}},
                                           {}));
        ReaderOptions options;
        options.sheet = choice;
        QString said;
        const std::unique_ptr<BatchJob> job = BatchJob::open(folder.filePath(u"in.xlsx"_s), options, &said);
        QCOMPARE(said, error);
        // A negative sheet marks the rows where opening must fail and return no job.
        if (sheet < 0) {
            QVERIFY(!job);
            return;
        }
        QVERIFY(job);
        QCOMPARE(job->input().format, InputFormat::Xlsx);
        QCOMPARE(job->input().sheets, (QStringList{"说明", "名单", "备用"}));
        QCOMPARE(job->input().sheet, sheet);
        // value() yields an empty row or cell when out of range, so a missing row fails the
        // comparison instead of crashing.
        QCOMPARE(job->firstRows().value(0).value(0).text,
                 (QStringList{"请勿改动", "110105491231002", "3"}).at(sheet));
    }

    // Workbooks LibreOffice made (tests/batch/fixtures/roster.fods, saved as
    // .xlsx and as .xls): a sheet of notes, then the roster, with fractions
    // before the number column, a header holding digits, dates, currency and
    // percent. The roster is the sheet read, its number column the second.
    void workbooksFromASpreadsheetProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<InputFormat>("format");
        QTest::addColumn<Rows>("shown");
        const QStringList header{"比例", "身份证号码(18位)", "出生日期", "金额", "比率"};
        QTest::newRow(".xlsx") << u"roster.xlsx"_s << InputFormat::Xlsx
                               << Rows{header,
                                       {"0.333333333333333", "11010519491231002X", "1940-01-01", "¥1,000.50", "5 %"},
                                       {"0.666666666666667", "110105491231002", "1985-06-15", "-¥20.00", "13 %"},
                                       {"0.05", "440183198404296069", "2000-02-29", "¥0.00", "100 %"}};
        // libfreexl tells dates, but no currency or percent.
        QTest::newRow(".xls") << u"roster.xls"_s << InputFormat::Xls
                              << Rows{header,
                                      {"0.333333333333333", "11010519491231002X", "1940-01-01", "1000.5", "0.05"},
                                      {"0.666666666666667", "110105491231002", "1985-06-15", "-20", "0.125"},
                                      {"0.05", "440183198404296069", "2000-02-29", "0", "1"}};
    }
    void workbooksFromASpreadsheetProgram()
    {
        QFETCH(QString, name);
        QFETCH(InputFormat, format);
        QFETCH(Rows, shown);
        QString error;
        // QFINDTESTDATA locates the fixture file for this row.
        const std::unique_ptr<BatchJob> job = BatchJob::open(QFINDTESTDATA(u"fixtures/"_s + name), {}, &error);
        QVERIFY2(job, qPrintable(error));
        QCOMPARE(job->input().format, format);
        QCOMPARE(job->input().sheets, (QStringList{"说明", "名单"}));
        // The roster is chosen as the first sheet with a number column, so the notes sheet is
        // passed over.
        QCOMPARE(job->input().sheetName(), u"名单"_s);
        Rows texts;
        for (const Row &row : job->firstRows()) {
            QStringList &cells = texts.emplaceBack();
            for (const Cell &cell : row)
                cells << cell.displayed();
        }
        QCOMPARE(texts, shown);
        // displayed() gives the shown date, while text keeps the serial number.
        QCOMPARE(job->firstRows().value(1).value(2).text, u"14611"_s); // the date's serial number stays
        // Column 1 must win over the fractions in column 0, and the header must be recognised even
        // though it holds digits.
        const std::optional<ColumnLayout> layout = chooseColumns(job->firstRows(), {}, &error);
        QVERIFY2(layout, qPrintable(error));
        QCOMPARE(layout->numberColumn, 1);
        QVERIFY(layout->header);
    }

    // Standard input may hold any of the formats; a workbook is read whole.
    void standardInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("CSV") << "a,b\r\n"_ba << Rows{{"a", "b"}};
        QTest::newRow("text") << "110105\n"_ba << Rows{{"110105"}};
        QTest::newRow("workbook") << workbook::bytes(R"(<row r="1"><c r="A1"><v>7</v></c></row>)") << Rows{{"7"}};
    }
    void standardInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, rows);
        WorkFolder folder;
        folder.write(u"in"_s, bytes);
        // Standard input reads from the file until input is destroyed at the end of this function.
        const StandardInputFrom input(folder.filePath(u"in"_s));
        // A path of - selects standard input, so the format comes from the bytes alone.
        const Table table = readTable(u"-"_s);
        QCOMPARE(table.error, QString());
        QCOMPARE(texts(table.rows), rows);
    }

    // Inputs that are no table, each refused with its reason, at opening or
    // where reading finds the fault.
    void refusedInputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray book = workbook::bytes(R"(<row r="1"><c r="A1"><v>7</v></c></row>)");
        // Eight leading bytes plus 504 zero bytes make a 512-byte start that several rows below
        // reuse.
        const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + QByteArray(504, '\0'));
        // The _ba literal keeps its embedded zero bytes, unlike a plain char pointer, and these
        // bytes are refused as no table.
        QTest::newRow("binary data") << u"in.bin"_s << "PNG\0\0data"_ba << failure::notATable();
        // A .csv name does not save bytes that contain a zero.
        QTest::newRow("binary data named .csv") << u"in.csv"_s << "a,b\0"_ba << failure::notATable();
        // The zero bytes come after a full block of text, so the check has to continue past the
        // first block.
        QTest::newRow("binary data after a block of text")
            << u"in.txt"_s << fillerBefore("\n") + "\0\0"_ba << failure::notATable();
        // 17 << 20 is 17,825,792 bytes, over the 16 MB a row may take.
        QTest::newRow("a line of 17 MiB") << u"in.txt"_s << QByteArray(17 << 20, 'x')
                                            << failure::rowTooLong();
        // The quote never closes, so the whole input is one cell.
        QTest::newRow("a CSV cell of 17 MiB") << u"in.csv"_s << "\"" + QByteArray(17 << 20, 'x')
                                                << failure::rowTooLong();
        QTest::newRow("a workbook cell of 17 MiB")
            << u"in.xlsx"_s << workbook::bytes("<row><c><v>" + QByteArray(17 << 20, '1') + "</v></c></row>")
            << failure::rowTooLong();
        QTest::newRow("a shared string of 17 MiB")
            << u"in.xlsx"_s << workbook::bytes("<row><c t=\"s\"><v>0</v></c></row>", "<si><t>" + QByteArray(17 << 20, 'x') + "</t></si>")
            << failure::rowTooLong();
        // An encrypted .xlsx is a compound file with the workbook sealed in
        // a stream of this name.
        const QByteArray encryptedStream = QByteArray::fromRawData(reinterpret_cast<const char *>(u"EncryptedPackage"), 32);
        // The stream name is 16 UTF-16 units, 32 bytes, with no terminator. fromRawData points at
        // the literal, which lives for the whole run.
        QTest::newRow("encrypted workbook") << u"in.xlsx"_s << compound + encryptedStream << failure::encryptedWorkbook();
        // The same compound bytes get a reason chosen by the file name: .xls here, .et in the next
        // row.
        QTest::newRow("compound file that is no .xls workbook")
            << u"in.xls"_s << compound
            << failure::unreadableXls();
        QTest::newRow("WPS .et that cannot be read")
            << u"名单.et"_s << compound << failure::unreadableEt();
        // A .xlsx name commits the file to the workbook reader, so CSV text under that name is a
        // damaged workbook, not a table.
        QTest::newRow(".xlsx that is no zip") << u"in.xlsx"_s << "a,b\n"_ba << failure::damagedWorkbook();
        QTest::newRow("workbook cut short") << u"in.xlsx"_s << book.first(book.size() / 2) << failure::damagedWorkbook();
        QByteArray scrambled = book;
        // Every bit is flipped in the 20 bytes that start six past the end of the first occurrence
        // of the worksheet's name.
        const qsizetype sheet = scrambled.indexOf("xl/worksheets/sheet1.xml") + 30;
        for (qsizetype at = sheet; at < sheet + 20; ++at)
            scrambled[at] = char(~scrambled[at]);
        QTest::newRow("workbook with scrambled data") << u"in.xlsx"_s << scrambled << failure::damagedWorkbook();
        // A zip archive with no entries can be read but holds no workbook.
        QTest::newRow("empty zip archive") << u"in.xlsx"_s << "PK\x05\x06" + QByteArray(18, '\0')
                                           << failure::notAWorkbook();
        const auto broken = [](const QByteArray &sheetData, const QByteArray &sharedStrings = {}) {
            return workbook::bytes(sheetData, sharedStrings);
        };
        // The c element is never closed.
        QTest::newRow("worksheet XML broken") << u"in.xlsx"_s << broken("<row r=\"1\"><c><v>1</v></row>")
                                              << failure::damagedWorkbook();
        // Index 1 asks for a second shared string, but only one exists.
        QTest::newRow("shared string that is not there")
            << u"in.xlsx"_s << broken(R"(<row><c t="s"><v>1</v></c></row>)", "<si><t>a</t></si>") << failure::damagedWorkbook();
        QTest::newRow("rows out of order")
            << u"in.xlsx"_s << broken(R"(<row r="2"/><row r="1"/>)") << failure::damagedWorkbook();
        QTest::newRow("cells out of order")
            << u"in.xlsx"_s << broken(R"(<row><c r="B1"/><c r="A1"/></row>)") << failure::damagedWorkbook();
        // 1048577 is one past the 1,048,576 rows a sheet holds.
        QTest::newRow("row beyond a sheet's last")
            << u"in.xlsx"_s << broken(R"(<row r="1048577"/>)") << failure::damagedWorkbook();
        // XFE is column 16,385, one past XFD, the last of 16,384.
        QTest::newRow("column beyond a sheet's last")
            << u"in.xlsx"_s << broken(R"(<row><c r="XFE1"><v>1</v></c></row>)") << failure::damagedWorkbook();
    }
    void refusedInputs()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WorkFolder folder;
        folder.write(name, bytes);
        QCOMPARE(readTable(folder.filePath(name)).error, reason);
    }

    // Archives whose parts are missing, or hostile.
    void badWorkbookParts_data()
    {
        QTest::addColumn<workbook::Parts>("parts");
        QTest::addColumn<QString>("reason");
        const workbook::Parts book = workbook::parts("<row/>");
        // A zip without the package relationships is no workbook at all, while one missing only
        // its worksheet counts as damaged.
        QTest::newRow("no package relationships") << workbook::Parts{{u"notes.txt"_s, "hello"}} << failure::notAWorkbook();
        // first(1) keeps only the first part.
        QTest::newRow("no workbook part") << book.first(1) << failure::notAWorkbook();
        QTest::newRow("no worksheet") << book.first(3) << failure::damagedWorkbook();
        workbook::Parts chartsOnly = book;
        // The sheet's relationship is changed to a chart sheet, so the workbook lists sheets but
        // none of them is a worksheet.
        chartsOnly[2].second.replace("/worksheet\"", "/chartsheet\"");
        QTest::newRow("no worksheet among the sheets") << chartsOnly << failure::noWorksheet();
        // Entities of ten times the one before, nine deep: a billion
        // characters from a few hundred bytes.
        QByteArray entities = "<!ENTITY e0 \"laughing!!\">";
        // e9 stands for 10^9 copies of e0's ten characters.
        for (int level = 1; level < 10; ++level)
            entities += "<!ENTITY e" + QByteArray::number(level) + " \""
                + QByteArray("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
        workbook::Parts laughs = book;
        // Only the worksheet part declares the entities, and its one inline string cell refers to
        // e9.
        laughs[3].second = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [" + entities
            + "]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&e9;</t></is></c></row></sheetData></worksheet>";
        QTest::newRow("entities that expand a billion times") << laughs << failure::damagedWorkbook();
    }
    void badWorkbookParts()
    {
        QFETCH(workbook::Parts, parts);
        QFETCH(QString, reason);
        WorkFolder folder;
        workbook::writeZip(folder.filePath(u"in.xlsx"_s), parts);
        QCOMPARE(readTable(folder.filePath(u"in.xlsx"_s)).error, reason);
    }

    void encryptedZipEntries()
    {
        WorkFolder folder;
        // The parts are written with the password secret, so each zip entry is encrypted; this
        // must give the same reason as an encrypted compound file.
        workbook::writeZip(folder.filePath(u"in.xlsx"_s), workbook::parts("<row/>"), "secret");
        QCOMPARE(readTable(folder.filePath(u"in.xlsx"_s)).error, failure::encryptedWorkbook());
    }

    // A part that claims to inflate beyond the cap is not inflated at all.
    void zipBomb()
    {
        WorkFolder folder;
        workbook::writeZip(folder.filePath(u"in.xlsx"_s), workbook::parts("<row/>"));
        QByteArray bytes = folder.read(u"in.xlsx"_s);
        // The central directory's record of the worksheet: its uncompressed
        // size is 24 bytes in.
        const qsizetype name = bytes.lastIndexOf("xl/worksheets/sheet1.xml");
        // The name's last occurrence is the central directory's copy, and searching back from it
        // finds the start of that record.
        const qsizetype record = bytes.lastIndexOf("PK\x01\x02", name);
        QVERIFY(record > 0);
        for (int byte = 0; byte < 4; ++byte)
            bytes[record + 24 + byte] = char(0xF0);
        folder.write(u"in.xlsx"_s, bytes);
        // The claim alone is enough to refuse the part: its real data is still the small
        // worksheet.
        QCOMPARE(readTable(folder.filePath(u"in.xlsx"_s)).error, failure::workbookTooLarge());
    }

    // Opening never waits on what is not a regular file.
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
#ifndef Q_OS_WIN // FIFOs, devices and links
        // A FIFO with no writer would block a plain open for reading, and /dev/zero never ends.
        QTest::newRow("FIFO") << u"fifo"_s << failure::inputNotAFile(u"fifo"_s);
        QTest::newRow("device") << u"/dev/zero"_s << failure::inputNotAFile(u"/dev/zero"_s);
        // The link is followed to the FIFO, but the reason names the link.
        QTest::newRow("link to a FIFO") << u"link"_s << failure::inputNotAFile(u"link"_s);
#endif
        QTest::newRow("folder") << u"."_s << failure::inputIsFolder(u"."_s);
        QTest::newRow("missing") << u"none.csv"_s << failure::inputMissing(u"none.csv"_s);
    }
    void notARegularFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        WorkFolder folder;
#ifndef Q_OS_WIN
        // The FIFO and the link are made with relative paths in the current folder before each
        // row, and the rows read them by these names.
        QCOMPARE(::mkfifo("fifo", 0600), 0);
        QCOMPARE(::symlink("fifo", "link"), 0);
#endif
        QCOMPARE(readTable(path).error, reason);
    }

    // Progress runs from 0 to 1 over a file; standard input gives none.
    void progress()
    {
        WorkFolder folder;
        folder.write(u"in.txt"_s, fillerBefore("\n") + fillerBefore("\n"));
        QString error;
        const std::unique_ptr<RowReader> reader = openRowReader(folder.filePath(u"in.txt"_s), {}, &error);
        Row row;
        QVERIFY(reader->next(row));
        // The input is two equal blocks and the first row lies in the first of them, so progress
        // is expected to stand at 0.5 after it.
        QCOMPARE(reader->progress(), 0.5);
        while (reader->next(row)) {
        }
        // Once next has returned false, progress is exactly 1.
        QCOMPARE(reader->progress(), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
