#include "batch/cellhygiene.h"

#include "rules/idrules.h"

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
        return true;
    default:
        return false;
    }
}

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
    QString text(cell.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype length = 0;
    for (QChar ch : cell) {
        if (!isDropped(ch.unicode()))
            out[length++] = halfWidth(ch.unicode());
    }
    text.truncate(length);
    return text;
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

bool lostDigits(const Cell &cell)
{
    if (!cell.storedAsNumber)
        return false;
    int digits = 0;
    for (QChar ch : cell.text) {
        if (ch == u'e' || ch == u'E')
            return true;
        digits += ch >= u'0' && ch <= u'9';
    }
    return digits > 15;
}

bool holdsNoDigit(QStringView text)
{
    for (QChar ch : text) {
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'\uFF10' && ch <= u'\uFF19'))
            return false;
    }
    return true;
}

} // namespace qivaro::batch
