#pragma once
// Rows written as text: cells separated by a tab, each row a line ended by an
// LF; a tab, CR or LF inside a cell becomes a space, so that every row stays
// one line. UTF-8 without a byte order mark, GBK or GB18030.
//
// A cell of a number column that starts with a digit is written as CSV
// writes it, with a tab before it, and in quotation marks, since a tab
// separates the cells here: "<tab>110105194912310021". Spreadsheets read the
// quotation marks away and keep the cell as text. A cell that starts with a
// quotation mark is quoted too (its quotation marks doubled), so that it
// reads back as it was.

#include "batch/delimitedtextwriter.h"

namespace qivaro::batch {

class TabTextWriter final : public DelimitedTextWriter {
public:
    TabTextWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options);

private:
    void appendCell(const TextCell &cell, bool numberColumn, EncodedOutput &out) const override;
    char separator() const override { return '\t'; }
    QByteArrayView rowEnd() const override { return "\n"; }
};

} // namespace qivaro::batch
