#pragma once
// Reading a table row by row, in constant memory for text and CSV inputs.

#include "batch/cell.h"
#include "batch/tableformat.h"

#include <QString>
#include <memory>
#include <optional>

namespace qivaro::batch {

class RowReader {
public:
    virtual ~RowReader() = default;

    // The next row into row; false at the end of the input or on a failure,
    // which error() then names. Rows may differ in length: an empty line of
    // a CSV input and a row a worksheet skips are rows of no cells. The row
    // given in comes back filled anew, so one row can serve a whole run.
    virtual bool next(Row &row) = 0;

    // Empty while reading goes well and after a normal end; otherwise a
    // one-line reason in Chinese, e.g. "工作簿已损坏".
    virtual QString error() const = 0;

    // How much of the input has been read, from 0 to 1; 0 while unknown
    // (standard input).
    virtual double progress() const = 0;
};

struct ReaderOptions {
    // Unset: detected from the bytes (a byte order mark or valid UTF-8 is
    // UTF-8, anything else GB18030). Workbooks ignore it.
    std::optional<TextEncoding> encoding;
};

// Opens path ("-" for standard input) and tells its format from its content
// and name: a zip archive (an .xlsx workbook) by its first bytes, then .csv
// as CSV, .txt as text, any other name by its first line (a comma or a
// quotation mark makes it CSV); an .xlsx that is no zip archive is a damaged
// workbook. nullptr and a one-line reason in *error when it cannot be opened
// or is not a table: missing, a folder, a FIFO or device (only standard input
// may be a stream), an encrypted or damaged workbook, binary data that is no
// text.
std::unique_ptr<RowReader> openRowReader(const QString &path, const ReaderOptions &options, QString *error);

} // namespace qivaro::batch
