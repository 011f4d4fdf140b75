#pragma once
// What a cell's text becomes before the number rules see it: spaces, tabs and
// dashes that people and exports put inside numbers are dropped, and the
// full-width digits and letters of Chinese input methods become ASCII.

#include "batch/cell.h"

#include <QString>

namespace qivaro::batch {

// The cell text cleaned for the rules; the input column keeps the original.
//   cleanNumberText(u" 110105-1949 1231-002x ") == "11010519491231002x"
//   cleanNumberText(u"１１０１０５４９１２３１００２")  == "110105491231002"
//   cleanNumberText(u"11010519491231002Ｘ")    == "11010519491231002X"
QString cleanNumberText(QStringView cell);

// True when text (cleaned) has the shape of a number: 15 or 18 characters,
// all digits but for an "x" or "X" at the end.
//   looksLikeNumber(u"11010519491231002x") == true
//   looksLikeNumber(u"110105491231002")    == true
//   looksLikeNumber(u"1101054912310")      == false
//   looksLikeNumber(u"身份证号码")           == false
bool looksLikeNumber(QStringView text);

// True when a spreadsheet stored the cell as a number that lost digits: it
// keeps 15 significant digits, so a number written with an exponent or with
// more digits than that has lost those past the fifteenth.
//   lostDigits({u"1.10105E+17", true})        == true
//   lostDigits({u"110105194912310000", true}) == true
//   lostDigits({u"110105491231002", true})    == false
//   lostDigits({u"1.10105E+17", false})       == false
bool lostDigits(const Cell &cell);

// True when text holds no digit, ASCII or full-width: the mark of a header
// cell such as "身份证号码" rather than of a bad number.
bool holdsNoDigit(QStringView text);

} // namespace qivaro::batch
