/*
 * Walks one index through the trimmed text: one digit, then an optional point needing at least one
 * digit, then E or e with a plus sign, and exponent digits that must reach the end. For example,
 * "1.10105E+17" passes, while "-5" and "1.E+17" fail.
 */
#include "batch/exponentform.h"

namespace qivaro::batch {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

bool isExponentForm(QStringView text)
{
    // Cheap for the usual cell: a number of many digits.
    if (text.size() > 1 && isDigit(text[0]) && isDigit(text[1]))
        return false;
    // The quick test runs before trimming, so " 1E+17" is still checked in full.
    text = text.trimmed();
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at - from;
    };
    if (text.isEmpty() || !isDigit(text[0]))
        return false;
    ++at;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        if (digits() == 0)
            return false;
    }
    // at + 1 must be in range so that both E and the plus sign can be read.
    if (at + 1 >= text.size() || (text[at] != u'E' && text[at] != u'e') || text[at + 1] != u'+')
        return false;
    at += 2;
    return digits() > 0 && at == text.size();
}

} // namespace qivaro::batch
