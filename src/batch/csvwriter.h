#pragma once
// Rows written as CSV (RFC 4180): cells separated by commas, rows ended by
// CR LF, a cell in quotation marks only when it holds a comma, a quotation
// mark (doubled inside), a CR or an LF. UTF-8 with a byte order mark, which
// spreadsheets need to read it as UTF-8, or GBK or GB18030 without one.
//
// A cell of a number column that starts with a digit starts with a tab inside
// the cell. Spreadsheets read a cell of digits as a number and keep 15 digits
// of it, turning an 18-digit identity number into 1.10105E+17; a cell that
// starts with a tab is no number to them, so they keep it as text, all
// digits intact.

#include "batch/delimitedtextwriter.h"

namespace qivaro::batch {

class CsvWriter final : public DelimitedTextWriter {
public:
    CsvWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options);

    void appendRow(const RowParts &row, EncodedOutput &out) const override;

private:
    void appendCell(const TextCell &cell, bool numberColumn, EncodedOutput &out) const override;
    char separator() const override { return ','; }
    QByteArrayView rowEnd() const override { return "\r\n"; }
};

} // namespace qivaro::batch
