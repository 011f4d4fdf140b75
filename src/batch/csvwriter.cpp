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
    : TextFileWriter(std::move(file), options.encoding)
{
    for (const int column : options.numberColumns) {
        if (column >= m_numberColumns.size())
            m_numberColumns.resize(column + 1);
        m_numberColumns[column] = true;
    }
    if (options.encoding == TextEncoding::Utf8)
        out().appendBytes("\xEF\xBB\xBF");
}

void CsvWriter::appendCell(QStringView cell, bool numberColumn)
{
    const bool quoted = needsQuotes(cell);
    if (quoted)
        out().appendBytes("\"");
    // Only a number gets the tab, not the column's header text.
    if (numberColumn && !cell.isEmpty() && cell.front() >= u'0' && cell.front() <= u'9')
        out().appendBytes("\t");
    if (!quoted) {
        out().append(cell);
        return;
    }
    for (qsizetype from = 0;;) {
        const qsizetype quote = cell.indexOf(u'"', from);
        out().append(cell.sliced(from, (quote < 0 ? cell.size() : quote) - from));
        if (quote < 0)
            break;
        out().appendBytes("\"\"");
        from = quote + 1;
    }
    out().appendBytes("\"");
}

bool CsvWriter::write(const QStringList &cells)
{
    if (!writable())
        return false;
    if (cells.size() == 1 && cells[0].isEmpty())
        out().appendBytes("\"\""); // an empty line reads as a row of no cells
    for (qsizetype column = 0; column < cells.size(); ++column) {
        if (column > 0)
            out().appendBytes(",");
        appendCell(cells[column], column < m_numberColumns.size() && m_numberColumns[column]);
    }
    out().appendBytes("\r\n");
    return endRow();
}

} // namespace qivaro::batch
