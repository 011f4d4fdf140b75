#pragma once
// A text that recurs row after row in the result columns (a verdict, a sex),
// made ready once for the writers: its UTF-8 and GB18030 bytes, which output
// in that encoding appends as they are, and whether the CSV and text writers
// take it as it is, with nothing to quote or mark.

#include "batch/rowwriter.h"
#include "batch/tableformat.h"

namespace qivaro::batch {

struct PreparedText {
    QString text;
    QByteArray utf8;
    QByteArray gb18030;
    bool asIs = false;

    PreparedText() = default;
    explicit PreparedText(QString from);

    // The text with its bytes for output in encoding.
    TextCell cell(OutputEncoding encoding) const
    {
        return {text, encoding == OutputEncoding::Utf8 ? utf8 : gb18030, asIs};
    }
};

} // namespace qivaro::batch
