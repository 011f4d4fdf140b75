/*
 * Runs the tests a typed number must pass before it is decoded, and returns only the first fault
 * found. checkNumber takes an old or new number. For an 18-character one it also compares the last
 * character with the check character computed from the first 17 digits, and hands that character
 * back with a CheckChar fault. checkOldNumber tests the 17-character body that upgradeBody makes
 * of an old number.
 */
#include "rules/verdict.h"

#include "rules/idrules.h"

namespace qivaro::rules {

namespace {
constexpr int OldLength = 15;
constexpr int BodyLength = 17;
} // namespace

Verdict checkNumber(QStringView number)
{
    const int length = int(number.size());
    if (length == 0)
        return {NumberFault::Length, {}};
    // A new number's check character may be "x"; it is tested on its own below.
    if (!digitsOnly(number, length == NewNumberLength ? NewNumberLength - 1 : length))
        return {NumberFault::NonDigit, {}};
    if (length != OldLength && length != NewNumberLength)
        return {NumberFault::Length, {}};
    if (!birthdayOfNumberPlausible(number))
        return {NumberFault::Birthday, {}};
    if (length == NewNumberLength) {
        // Its first 17 characters are digits: tested above.
        const QChar expected = checkCharOfDigits(number.first(BodyLength));
        if (!isCheckChar(number.back(), expected))
            return {NumberFault::CheckChar, QString(expected)};
    }
    return {};
}

NumberFault checkOldNumber(QStringView oldNumber)
{
    const QString body = upgradeBody(oldNumber);
    if (!digitsOnly(body, int(body.size())))
        return NumberFault::NonDigit;
    if (body.size() != BodyLength)
        return NumberFault::Length;
    // The birthday is read from the old number itself, not from the upgraded body.
    if (!birthdayOfNumberPlausible(oldNumber))
        return NumberFault::Birthday;
    return NumberFault::None;
}

} // namespace qivaro::rules
