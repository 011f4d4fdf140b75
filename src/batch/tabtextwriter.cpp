/*
 * Writes one cell of a tab-separated result: tabs and line breaks become spaces, number cells
 * starting with a digit go in quotes after a tab, and other cells get a formula mark or quoting.
 */
#include "batch/tabtextwriter.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
bool breaksLine(QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; }
} // namespace

TabTextWriter::TabTextWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options)
    : DelimitedTextWriter(std::move(file), options)
{
}

void TabTextWriter::appendCell(const TextCell &given, bool numberColumn, EncodedOutput &out) const
{
    TextCell cell = given;
    // Judged before tabs or line breaks are replaced.
    const bool formula = isFormulaLike(cell.text);
    QString oneLine;
    if (std::any_of(cell.text.begin(), cell.text.end(), breaksLine)) {
        oneLine = cell.text.toString();
        std::replace_if(oneLine.begin(), oneLine.end(), breaksLine, u' ');
        cell = {oneLine}; // without the bytes of the text before
    }
    // Returns before the formula check, so a number cell never gets the "'" mark.
    if (numberColumn && startsWithDigit(cell.text)) {
        out.appendBytes("\"\t");
        out.append(cell);
        out.appendBytes("\"");
        return;
    }
    if (!cell.text.startsWith(u'"')) {
        if (formula)
            out.appendBytes("'");
        out.append(cell);
        return;
    }
    appendQuoted({}, cell.text, out);
}

} // namespace qivaro::batch
