#pragma once
// Reading a table row by row, or a chunk of rows (rowchunk.h) at a time.

#include "batch/cell.h"
#include "batch/rowchunk.h"
#include "batch/tableformat.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qivaro::batch {

// What was found out about an input when it was opened (or told by
// ReaderOptions).
struct InputDescription {
    InputFormat format = InputFormat::Text;
    // Text inputs: how the text is decoded; UTF-8 while every byte so far is
    // ASCII, which reads the same either way.
    TextEncoding encoding = TextEncoding::Utf8;
    // Text inputs: what separates the cells of a row.
    Delimiter delimiter = Delimiter::None;
    // Workbooks: the names of the sheets in tab order, and the one read
    // (counted from 0).
    QStringList sheets;
    int sheet = -1;

    // The name of the sheet read; empty for a text input.
    QString sheetName() const { return sheet >= 0 && sheet < sheets.size() ? sheets[sheet] : QString(); }
};

class RowReader {
public:
    virtual ~RowReader() = default;

    // The next row into row; false at the end of the input or on a failure,
    // which error() then names. Rows may differ in length: an empty line of
    // a CSV input and a row a worksheet skips are rows of no cells, and the
    // empty cells that end a row of CSV or a worksheet are left out (a text
    // input's empty line is a row of one empty cell). The row given in comes back
    // filled anew, so one row can serve a whole run.
    virtual bool next(Row &row) = 0;

    // The next rows, RowChunk::Rows of them or the last ones, into chunk,
    // emptied first and sealed; the same rows as next() gives, and the two
    // may take turns. false when no row is left, at the end of the input or
    // on a failure, which error() then names.
    virtual bool nextRows(RowChunk &chunk);

    // Empty while reading goes well and after a normal end; otherwise a
    // one-line reason in Chinese, e.g. "工作簿已损坏".
    virtual QString error() const = 0;

    // How much of the input has been read, from 0 to 1; 0 while unknown
    // (standard input).
    virtual double progress() const = 0;

    // Workbooks: starts reading the sheet of that index (from 0) from its
    // first row; false, with error() set, when it cannot be read. Text
    // inputs have one table and say false.
    virtual bool selectSheet(int index);

    const InputDescription &description() const { return m_description; }

protected:
    InputDescription m_description;
};

struct ReaderOptions {
    // Text inputs: how to decode them; unset: detected (a byte order mark,
    // else from the start of the file). Workbooks ignore it.
    std::optional<TextEncoding> encoding;
    // Text inputs: what separates cells; unset: detected from the first lines
    // and the name (.csv: commas; .txt: tabs, when a line holds one).
    std::optional<Delimiter> delimiter;
    // Workbooks: the sheet to read, by name or by number counted from 1;
    // unset: the first sheet with a column of numbers. Text inputs ignore it.
    std::optional<QString> sheet;
};

} // namespace qivaro::batch
