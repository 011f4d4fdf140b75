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

void TabTextWriter::appendCell(QStringView cell, QByteArrayView utf8, bool numberColumn, EncodedOutput &out) const
{
    const bool formula = isFormulaLike(cell);
    QString oneLine;
    if (std::any_of(cell.begin(), cell.end(), breaksLine)) {
        oneLine = cell.toString();
        std::replace_if(oneLine.begin(), oneLine.end(), breaksLine, u' ');
        cell = oneLine;
        utf8 = {}; // the bytes of the text before
    }
    if (numberColumn && startsWithDigit(cell)) {
        out.appendBytes("\"\t");
        out.append(cell);
        out.appendBytes("\"");
        return;
    }
    if (!cell.startsWith(u'"')) {
        if (formula)
            out.appendBytes("'");
        out.append(cell, utf8);
        return;
    }
    appendQuoted({}, cell, out);
}

} // namespace qivaro::batch
