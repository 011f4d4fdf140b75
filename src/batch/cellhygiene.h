#pragma once
// What a cell's text becomes before the number rules see it: spaces, tabs and
// dashes that people and exports put inside numbers are dropped, so are the
// invisible characters pasted from web pages and chat programs (zero-width
// spaces and joiners, soft hyphens, the narrow and typographic spaces, U+FEFF
// inside a cell, the minus sign U+2212), line breaks inside the cell and the
// leading "'" spreadsheets use to mark text; and the full-width digits and
// letters of Chinese input methods become ASCII.

#include "batch/cell.h"

#include <QString>
#include <QVarLengthArray>

namespace qivaro::batch {

// The cell text cleaned for the rules; the input column keeps the original.
//   cleanNumberText(u" 110105-1949 1231-002x ") == "11010519491231002x"
//   cleanNumberText(u"１１０１０５４９１２３１００２")  == "110105491231002"
//   cleanNumberText(u"11010519491231002Ｘ")    == "11010519491231002X"
//   cleanNumberText(u"'110105\u200B491231002\n") == "110105491231002"
QString cleanNumberText(QStringView cell);

// The same text cleaned into buffer, as batch work cleans a million cells: a
// cell of a number's size makes no text of its own. The view points into
// buffer, or into cell when cleaning changes nothing.
using CleaningBuffer = QVarLengthArray<char16_t, 64>;
QStringView cleanNumberText(QStringView cell, CleaningBuffer &buffer);

// True when text (cleaned) has the shape of a number: 15 or 18 characters,
// all digits but for an "x" or "X" at the end.
//   looksLikeNumber(u"11010519491231002x") == true
//   looksLikeNumber(u"110105491231002")    == true
//   looksLikeNumber(u"1101054912310")      == false
//   looksLikeNumber(u"身份证号码")           == false
bool looksLikeNumber(QStringView text);

// Whether text, without its surrounding spaces, is in the exponent form in
// which a spreadsheet writes a long number it holds as a float, such as
// "1.10105E+17" or "1.10105194912310E+17": one digit, maybe a point and more
// digits, then E+ and the exponent. The digits beyond the fifteenth are lost
// by then. Text inputs mark such a cell as stored as a number.
//   isExponentForm(u" 1.10105E+17")   == true
//   isExponentForm(u"110105491231002") == false
bool isExponentForm(QStringView text);

// True when a spreadsheet stored the cell as a number that lost digits: it
// keeps 15 significant digits, so a whole number of 16 to 18 digits (the
// size of an identity number), in exponent form or not, has lost those past
// the fifteenth. Fractions are no identity numbers, however many digits.
//   lostDigits({u"1.10105E+17", true})        == true
//   lostDigits({u"110105194912310000", true}) == true
//   lostDigits({u"110105491231002", true})    == false
//   lostDigits({u"0.3333333333333333", true}) == false
//   lostDigits({u"1.10105E+17", false})       == false
bool lostDigits(const Cell &cell);

// True when a first row's cell in the number column marks the row as a
// header: text that is not a number and is mostly not digits, such as
// "身份证号码" or "身份证号码(18位)"; a number with a fault
// ("11010519491231002") is data.
bool looksLikeHeader(const Cell &cell);


} // namespace qivaro::batch
