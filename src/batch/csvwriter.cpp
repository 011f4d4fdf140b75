#include "batch/csvwriter.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
bool needsQuotes(QStringView cell)
{
    return std::any_of(cell.begin(), cell.end(),
                       [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
}
} // namespace

CsvWriter::CsvWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options)
    : TextFileWriter(std::move(file), options)
{
    if (options.encoding == OutputEncoding::Utf8)
        out().appendBytes("\xEF\xBB\xBF");
}

bool CsvWriter::write(const OutputRow &row)
{
    // A row of one empty cell would be an empty line, which reads as a row
    // of no cells.
    const qsizetype cells = qMax(row.cells.size(), row.width) + row.tail.size();
    const bool oneEmptyCell = cells == 1
        && (row.cells.isEmpty() || row.cells[0].displayed().isEmpty())
        && (row.tail.isEmpty() || row.tail[0].displayed().isEmpty());
    if (oneEmptyCell && writable())
        out().appendBytes("\"\"");
    return TextFileWriter::write(row);
}

void CsvWriter::appendCell(QStringView cell, bool numberColumn)
{
    // Only a number gets the tab, not the column's header text.
    QStringView mark;
    if (numberColumn && !cell.isEmpty() && cell.front() >= u'0' && cell.front() <= u'9')
        mark = u"\t";
    else if (isFormulaLike(cell))
        mark = u"'";
    if (needsQuotes(cell)) {
        appendQuoted(mark, cell);
        return;
    }
    out().append(mark);
    out().append(cell);
}

} // namespace qivaro::batch
