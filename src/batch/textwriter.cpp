/*
 * Writes each row as one line of tab-separated cells ended by an LF, and puts a space in place of
 * each tab, CR or LF inside a cell.
 */
#include "batch/textwriter.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
bool breaksLine(QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; }
} // namespace

TextWriter::TextWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options)
    : TextFileWriter(std::move(file), options.encoding)
{
}

bool TextWriter::write(const QStringList &cells)
{
    if (!writable())
        return false;
    for (qsizetype column = 0; column < cells.size(); ++column) {
        if (column > 0)
            out().appendBytes("\t");
        const QString &cell = cells[column];
        // Cells without such characters are appended as they are, without a copy.
        if (std::none_of(cell.begin(), cell.end(), breaksLine)) {
            out().append(cell);
        } else {
            QString oneLine = cell;
            std::replace_if(oneLine.begin(), oneLine.end(), breaksLine, u' ');
            out().append(oneLine);
        }
    }
    out().appendBytes("\n");
    return endRow();
}

} // namespace qivaro::batch
