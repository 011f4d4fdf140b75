#pragma once
// The exponent form in which a spreadsheet writes a long number it holds as a
// float, such as "1.10105E+17" or "1.10105194912310E+17": one digit, maybe a
// point and more digits, then E+ and the exponent. The digits beyond the
// fifteenth are lost by then.

#include <QStringView>

namespace qivaro::batch {

// Whether text, without its surrounding spaces, is in that form.
bool isExponentForm(QStringView text);

} // namespace qivaro::batch
