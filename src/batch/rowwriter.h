#pragma once
// Writing the result table. Output goes to a temporary file in the target's
// folder that replaces the target only when finish() succeeds, so a failed
// or abandoned run never leaves a half-written file behind.

#include "batch/cell.h"
#include "batch/tableformat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <span>

namespace qivaro::batch {

// One row of a result: the input's cells, empty cells up to the table's
// width (which cost nothing until written), then the tail: the result
// columns, and after them the cells of a row wider than the table.
struct OutputRow {
    Row cells;         // at most width cells
    qsizetype width = 0;
    Row tail;
};

// What a writer had to change to write the text at all.
struct WriteNotes {
    // Characters the output encoding cannot hold, written as "?", and the
    // first row (counted from 1, the header row included) that held one.
    qint64 replacedCharacters = 0;
    qint64 firstReplacedRow = 0;
};

// A text of a row, with its bytes in the output's encoding when they were
// made beforehand (texts that recur row after row: addresses, verdicts):
// UTF-8, or GB18030 for GB18030 and GBK output, which appends them with
// GB18030's four-byte characters replaced. Without bytes the text is encoded
// as it is written. AsIs: the text is known to need no quotes and no mark in
// a CSV or text file.
struct TextCell {
    QStringView text;
    QByteArrayView bytes;
    bool asIs = false;
};

// A row as views of its parts, laid out as an OutputRow: its cells (at most
// width), empty cells up to the width, then texts and after them more cells.
// What a row is made of, without a copy of any of it.
struct RowParts {
    std::span<const Cell> cells;
    qsizetype width = 0;
    std::span<const TextCell> texts;
    std::span<const Cell> after;

    static RowParts of(const OutputRow &row) { return {row.cells, row.width, {}, row.tail}; }
};

// Rows turned into the bytes a writer writes, away from the writer, so that
// rows can be encoded on other threads and written in order on one.
struct EncodedRows {
    QByteArray bytes;
    qint64 rows = 0;
    // Characters written as "?" in these rows; the first row that held one
    // counted from 1 within them.
    WriteNotes notes;
};

// Each judging thread encodes with one of its own, and writes to it row
// after row: an encoder starts and ends on cache lines of its own, as two
// side by side in memory would otherwise share one, and each thread's
// writing would make the other's next read wait for the line.
class alignas(64) RowEncoder {
public:
    virtual ~RowEncoder() = default;
    // The encoding of the bytes it makes.
    virtual OutputEncoding encoding() const = 0;
    // One row, encoded as RowWriter::write() would write it.
    virtual void encode(const RowParts &row) = 0;
    // The rows encoded since the last take(), handed over.
    virtual EncodedRows take() = 0;
};

class RowWriter {
public:
    // Abandoning a writer without finish() removes its temporary file.
    virtual ~RowWriter() = default;

    // One row. The columns WriterOptions::numberColumns names hold identity
    // numbers, which are written so that a spreadsheet keeps them as text
    // (workbooks: string cells; CSV and text: a tab before a cell that begins
    // with a digit, see the manual). CSV and text cells that a spreadsheet
    // would take for a formula are written with a "'" before them.
    // false on failure, with the temporary file removed at once; every later
    // write() and finish() fails too.
    virtual bool write(const OutputRow &row) = 0;
    // A row of text cells.
    bool write(const QStringList &cells);

    // Completes the file and puts it in place; false on failure, with the
    // temporary file removed. Without overwrite, a file that took the path
    // meanwhile stays and this fails.
    virtual bool finish() = 0;

    // A one-line reason in Chinese after a failure.
    virtual QString error() const = 0;

    virtual WriteNotes notes() const { return {}; }

    // Writers that write bytes as rows come (CSV, text) hand out encoders that
    // any thread may use while the writer lives, and write what they encoded
    // with writeEncoded(), in the rows' order. Others (workbooks) hand out
    // none: nullptr, and their rows go through write().
    virtual std::unique_ptr<RowEncoder> newEncoder() const { return nullptr; }
    // Rows a newEncoder() encoded; false on failure, as write().
    virtual bool writeEncoded(const EncodedRows &rows);
};

struct WriterOptions {
    TableFormat format = TableFormat::Csv;
    OutputEncoding encoding = OutputEncoding::Utf8; // CSV and text
    // Columns (0-based) of identity numbers, kept as text in spreadsheets.
    QList<int> numberColumns;
    // Replace an existing file at the path; without it an existing file is
    // a failure.
    bool overwrite = false;
    // Looked at while finish() puts a workbook together, which may take
    // seconds; when set, finish() stops, fails with "已取消" and leaves nothing.
    // May be null.
    const std::atomic_bool *cancel = nullptr;
};


} // namespace qivaro::batch

// Its lists may move in memory as they are.
Q_DECLARE_TYPEINFO(qivaro::batch::OutputRow, Q_RELOCATABLE_TYPE);
