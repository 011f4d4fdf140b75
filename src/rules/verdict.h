#pragma once
// The verdict on a typed number: the tests the windows run before they decode
// a number, as pure functions, so that every user of the rules (the windows,
// batch work) gives the same answer for the same number. Callers map the
// verdict to their own words.

#include <QString>

namespace qivaro::rules {

enum class NumberFault {
    None,      // the number passed every test
    NonDigit,  // a character that must be a digit is not
    Length,    // not of a length the test takes
    Birthday,  // month not 1-12 or day not 1-31
    CheckChar, // an 18-character number whose last character is not its check character
};

struct Verdict {
    NumberFault fault = NumberFault::None;
    QString expectedCheckChar; // with CheckChar: the character the number should end in

    bool passed() const { return fault == NumberFault::None; }
    friend bool operator==(const Verdict &, const Verdict &) = default;
};

// A number to decode, old (15 characters) or new (18), tested in this order:
// nothing typed (Length); digits, over all characters but the check character
// of an 18-character text (NonDigit); length 15 or 18 (Length); birthday;
// for 18 characters the check character, in either case.
//   checkNumber(u"110105491231002")    -> None
//   checkNumber(u"11010519491231002X") -> None
//   checkNumber(u"110105194912310021") -> CheckChar, expected "x"
//   checkNumber(u"1101051949123100a")  -> NonDigit (the digit test comes first)
//   checkNumber(u"11010519491231002")  -> Length
//   checkNumber(u"110105491331002")    -> Birthday
Verdict checkNumber(QStringView number);

// An old number to upgrade, tested in this order: the digits of its new
// body, characters 1-6, "19", characters 7-15 (NonDigit); a body of 17
// digits, so an old number of 15 (Length); birthday.
//   checkOldNumber(u"110105491231002") -> None
//   checkOldNumber(u"")                -> Length (the body "19" is all digits)
//   checkOldNumber(u"11010549123100a") -> NonDigit
//   checkOldNumber(u"110105491331002") -> Birthday
NumberFault checkOldNumber(QStringView oldNumber);

} // namespace qivaro::rules
