/*
 * Reads the leading decimal digits of a text, nine at most, as an int.
 */
#include "rules/decimalvalue.h"

namespace qivaro::rules {

int decimalValue(QStringView text)
{
    constexpr qsizetype MaxDigits = 9;
    int value = 0;
    // Nine digits reach at most 999999999, below the int maximum of 2147483647.
    for (qsizetype i = 0; i < text.size() && i < MaxDigits; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < u'0' || ch > u'9')
            break;
        value = value * 10 + (ch - u'0');
    }
    return value;
}

} // namespace qivaro::rules
