#include "batch/csvwriter.h"

#include "batch/asciirun.h"

namespace qivaro::batch {

namespace {
bool needsQuotes(QStringView cell)
{
    // Digits, letters and Chinese lie above ',': only what does not is looked at.
    for (qsizetype at = 0; (at = firstAtOrBelow(cell, at, u',')) < cell.size(); ++at) {
        const char16_t c = cell[at].unicode();
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}
} // namespace

CsvWriter::CsvWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options)
    : DelimitedTextWriter(std::move(file), options)
{
    if (options.encoding == OutputEncoding::Utf8)
        start().appendBytes("\xEF\xBB\xBF");
}

void CsvWriter::appendRow(const RowParts &row, EncodedOutput &out) const
{
    // A row of one empty cell would be an empty line, which reads as a row
    // of no cells.
    const qsizetype cells = qMax(qsizetype(row.cells.size()), row.width) + qsizetype(row.texts.size() + row.after.size());
    const bool oneEmptyCell = cells == 1
        && (row.cells.empty() || row.cells.front().displayed().isEmpty())
        && (row.texts.empty() || row.texts.front().text.isEmpty())
        && (row.after.empty() || row.after.front().displayed().isEmpty());
    if (oneEmptyCell)
        out.appendBytes("\"\"");
    DelimitedTextWriter::appendRow(row, out);
}

void CsvWriter::appendCell(const TextCell &cell, bool numberColumn, EncodedOutput &out) const
{
    // Only a number gets the tab, not the column's header text.
    QByteArrayView mark;
    if (numberColumn && startsWithDigit(cell.text))
        mark = "\t";
    else if (isFormulaLike(cell.text))
        mark = "'";
    // The usual cell, digits or letters, needs no quotes and no encoder, and
    // its bytes (if made) are its characters.
    if (out.appendAsciiAbove(u',', mark, cell.text))
        return;
    if (needsQuotes(cell.text)) {
        appendQuoted(mark, cell.text, out);
        return;
    }
    out.appendBytes(mark);
    out.append(cell);
}

} // namespace qivaro::batch
