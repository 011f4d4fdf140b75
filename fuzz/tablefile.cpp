// Fuzz harness: an input file of batch work holds arbitrary bytes, under one
// of the names that decide how it is read; its rows are read, then written
// out again and read back.
//
// Input: one byte that picks the name (in.csv, in.txt, in.xlsx or in, by its
// value modulo 4), then the file's bytes.
//
// Properties:
// - reading gives rows, or stops with a reason of one line;
// - a cell of a CSV or text input is flagged as a number exactly when it is
//   in a spreadsheet's exponent form;
// - the rows of a CSV input, written as CSV and read back, are the same rows;
//   those of a text input, written as text and read back, are the same cells
//   with their tabs become spaces (unless the first begins with U+FEFF,
//   which text without a byte order mark cannot begin with, or with the
//   signature of a zip archive, which makes the file a workbook).

#include "propertycheck.h"
#include "harnessfolder.h"

#include "batch/cellhygiene.h"
#include "batch/rowwriter.h"
#include "batch/delimitedtextwriter.h"
#include "tablefiles.h"

#include <cstdint>

using namespace qivaro::batch;

namespace {

const QString Names[] = {QStringLiteral("in.csv"), QStringLiteral("in.txt"), QStringLiteral("in.xlsx"),
                         QStringLiteral("in")};

// The rows written to name in format and read back; empty when writing fails.
std::optional<QList<Row>> writtenAndReadBack(const QList<Row> &rows, const QString &name, TableFormat format)
{
    WriterOptions options;
    options.format = format;
    options.overwrite = true;
    QString error;
    const std::unique_ptr<RowWriter> writer = openRowWriter(name, options, &error);
    checkProperty(writer != nullptr, "the output can be opened", error);
    for (const Row &row : rows) {
        QStringList cells;
        for (const Cell &cell : row)
            cells.append(cell.text);
        if (!writer->write(cells))
            return std::nullopt;
    }
    if (!writer->finish())
        return std::nullopt;
    const Table read = readTable(name);
    checkProperty(read.error.isEmpty(), "what was written reads back", read.error);
    return read.rows;
}

QString shown(const QList<Row> &rows)
{
    QStringList lines;
    for (const Row &row : rows) {
        QStringList cells;
        for (const Cell &cell : row)
            cells.append(cell.text);
        lines.append(u'[' + cells.join(u'|') + u']');
    }
    return lines.join(u' ');
}

// Writes rows to name in format and checks that expected reads back.
void checkReadsBack(const QList<Row> &rows, const QString &name, TableFormat format,
                    const QList<Row> &expected, const char *property)
{
    const std::optional<QList<Row>> again = writtenAndReadBack(rows, name, format);
    checkProperty(again.has_value(), "the rows can be written");
    checkProperty(*again == expected, property, shown(expected) + QLatin1String(" / ") + shown(*again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString name = Names[data[0] % 4];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    harnessFolder().write(name, bytes);
    const Table read = readTable(name);
    checkProperty(!read.error.contains(u'\n'), "a reason is one line", read.error);
    const bool workbook = name == Names[2] || bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
    if (!read.error.isEmpty() || workbook)
        return 0; // a workbook's cells are what its XML says
    for (const Row &row : read.rows) {
        for (const Cell &cell : row)
            checkProperty(cell.storedAsNumber == isExponentForm(cell.text),
                          "exponent form and nothing else is a number", cell.text);
    }

    // What a writer changes: a formula gets a "'" before it.
    const auto disarmed = [](QList<Row> rows) {
        for (Row &row : rows) {
            for (Cell &cell : row) {
                if (isFormulaLike(cell.text)) {
                    cell.text.prepend(u'\'');
                    cell.storedAsNumber = false;
                }
            }
        }
        return rows;
    };
    // A first row of one cell leaves the delimiter to the cell's text when
    // read back; such rows prove nothing here.
    if (name == Names[0] && !read.rows.isEmpty() && read.rows[0].size() > 1) {
        checkReadsBack(read.rows, QStringLiteral("out.csv"), TableFormat::Csv, disarmed(read.rows),
                       "CSV rows written read back the same");
    } else if (name == Names[1]) {
        // One cell a line; a cell that begins with a quotation mark is
        // quoted in a text result, for spreadsheets that read tabs.
        QList<Row> oneLine = read.rows;
        for (Row &row : oneLine) {
            if (row.size() != 1 || row[0].text.startsWith(u'"'))
                return 0;
            row[0].text.replace(u'\t', u' ');
            row[0].storedAsNumber = isExponentForm(row[0].text);
        }
        if (!oneLine.isEmpty()
            && (oneLine[0][0].text.startsWith(QChar(0xFEFF)) || oneLine[0][0].text.startsWith(u"PK\x03\x04")))
            return 0;
        checkReadsBack(read.rows, QStringLiteral("out.txt"), TableFormat::Text, disarmed(oneLine),
                       "text rows written read back the same");
    }
    return 0;
}
