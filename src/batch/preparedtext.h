#pragma once
// A text that recurs row after row in the result columns (a verdict, an
// address, a sex), made ready once for the writers: its UTF-8 bytes, which
// UTF-8 output appends as they are, and whether the CSV and text writers take
// it as it is, with nothing to quote or mark.

#include "batch/rowwriter.h"

namespace qivaro::batch {

struct PreparedText {
    QString text;
    QByteArray utf8;
    bool asIs = false;

    PreparedText() = default;
    explicit PreparedText(QString from);

    TextCell cell() const { return {text, utf8, asIs}; }
};

} // namespace qivaro::batch
