#pragma once
// The value of a text of decimal digits, as codes and birthday fields are
// compared: the digits '0'..'9' at the start of the text are read, the first
// other character ends the number, and a text with no leading digit is 0.

#include <QStringView>

namespace qivaro::rules {

// At most nine digits are read, so the value always fits an int; the texts
// read this way (region codes, months, days) hold six digits at most.
//   decimalValue(u"510000") == 510000
//   decimalValue(u"05")     == 5
//   decimalValue(u"")       == 0
//   decimalValue(u"12ab")   == 12
//   decimalValue(u"ab12")   == 0
inline int decimalValue(QStringView text)
{
    constexpr qsizetype MaxDigits = 9;
    int value = 0;
    for (qsizetype i = 0; i < text.size() && i < MaxDigits; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < u'0' || ch > u'9')
            break;
        value = value * 10 + (ch - u'0');
    }
    return value;
}

// The value of a text known to be all digits, nine at most (a region code
// of a number that passed its tests, a month): read without a test per
// character.
//   digitsValue(u"510000") == 510000
inline int digitsValue(QStringView digits)
{
    int value = 0;
    for (const QChar digit : digits)
        value = value * 10 + (digit.unicode() - u'0');
    return value;
}

// The value of the first count characters of text (nine at most) when they
// are digits; -1 when they are not, or text is shorter.
//   leadingDigitsValue(u"110105491231002", 6) == 110105
//   leadingDigitsValue(u"1101", 6)            == -1
inline int leadingDigitsValue(QStringView text, int count)
{
    if (text.size() < count)
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned digit = unsigned(text[i].unicode()) - u'0';
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

} // namespace qivaro::rules
