#include "batch/cellhygiene.h"

#include "rules/idrules.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
bool isDropped(char16_t ch)
{
    switch (ch) {
    case u' ':
    case u'\t':
    case u'\u00A0': // no-break space
    case u'\u3000': // ideographic space
    case u'-':
    case u'\u2010': // hyphen
    case u'\u2011': // non-breaking hyphen
    case u'\u2012': // figure dash
    case u'\u2013': // en dash
    case u'\u2014': // em dash
    case u'\uFF0D': // full-width hyphen-minus
    case u'\u2212': // minus sign
    // Invisible characters that web pages and chat programs paste along.
    case u'\u00AD': // soft hyphen
    case u'\u200B': // zero-width space
    case u'\u200C': // zero-width non-joiner
    case u'\u200D': // zero-width joiner
    case u'\u2060': // word joiner
    case u'\u202F': // narrow no-break space
    case u'\uFEFF': // zero-width no-break space, a byte order mark inside a cell
    // A line break inside the cell.
    case u'\r':
    case u'\n':
        return true;
    default:
        return ch >= u'\u2000' && ch <= u'\u200A'; // en quad to hair space
    }
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Full-width ASCII (U+FF01 to U+FF5E) sits at a fixed distance from ASCII.
char16_t halfWidth(char16_t ch)
{
    const bool fullWidthDigit = ch >= u'\uFF10' && ch <= u'\uFF19';
    const bool fullWidthLetter = (ch >= u'\uFF21' && ch <= u'\uFF3A') || (ch >= u'\uFF41' && ch <= u'\uFF5A');
    return fullWidthDigit || fullWidthLetter ? char16_t(ch - 0xFEE0) : ch;
}
} // namespace

QString cleanNumberText(QStringView cell)
{
    CleaningBuffer buffer;
    return cleanNumberText(cell, buffer).toString();
}

QStringView cleanNumberText(QStringView cell, CleaningBuffer &buffer)
{
    // The usual cell is clean already: digits, maybe an x at the end.
    const qsizetype digits = rules::leadingDigits(cell);
    if (digits == cell.size() || (digits + 1 == cell.size() && (cell.back() == u'x' || cell.back() == u'X')))
        return cell;
    buffer.resize(cell.size());
    char16_t *out = buffer.data();
    qsizetype length = 0;
    for (QChar ch : cell) {
        if (isDigit(ch)) // the usual character, taken first
            out[length++] = ch.unicode();
        else if (!isDropped(ch.unicode()))
            out[length++] = halfWidth(ch.unicode());
    }
    // A leading "'" is how spreadsheets mark a cell as text.
    const qsizetype from = length > 0 && out[0] == u'\'' ? 1 : 0;
    return QStringView(out + from, length - from);
}

bool looksLikeNumber(QStringView text)
{
    if (text.size() == 15)
        return rules::digitsOnly(text, 15);
    if (text.size() == 18) {
        const QChar last = text.back();
        return rules::digitsOnly(text, 18) || (rules::digitsOnly(text, 17) && (last == u'x' || last == u'X'));
    }
    return false;
}

bool isExponentForm(QStringView text)
{
    // Cheap for the usual cell: a number of many digits.
    if (text.size() > 1 && isDigit(text[0]) && isDigit(text[1]))
        return false;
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
    if (at + 1 >= text.size() || (text[at] != u'E' && text[at] != u'e') || text[at + 1] != u'+')
        return false;
    at += 2;
    return digits() > 0 && at == text.size();
}

bool lostDigits(const Cell &cell)
{
    if (!cell.storedAsNumber)
        return false;
    // The number as digits, a point and an exponent: 4.40183198404296E+17.
    const QStringView text = QStringView(cell.text).trimmed();
    qsizetype at = 0;
    int integerDigits = 0;
    int fractionDigits = 0; // up to the last that is not 0
    for (; at < text.size() && text[at].isDigit(); ++at)
        integerDigits += integerDigits > 0 || text[at] != u'0';
    if (at < text.size() && text[at] == u'.') {
        int sinceLastNonZero = 0;
        for (++at; at < text.size() && text[at].isDigit(); ++at) {
            ++sinceLastNonZero;
            if (text[at] != u'0') {
                fractionDigits += sinceLastNonZero;
                sinceLastNonZero = 0;
            }
        }
    }
    int exponent = 0;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        bool valid = false;
        exponent = text.sliced(at + 1).toInt(&valid);
        if (!valid)
            return false;
        at = text.size();
    }
    if (at != text.size() || integerDigits == 0)
        return false;
    // A whole number of an identity number's 16 to 18 digits; 1/3 or 0.05
    // with all their digits are no such thing.
    const int digits = integerDigits + exponent;
    return fractionDigits <= exponent && digits > 15 && digits <= 18;
}

bool looksLikeHeader(const Cell &cell)
{
    if (cell.storedAsNumber)
        return false;
    const QString text = cleanNumberText(cell.text);
    if (text.isEmpty() || looksLikeNumber(text))
        return false;
    const qsizetype digits = std::count_if(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
    return 2 * digits < text.size();
}


} // namespace qivaro::batch
