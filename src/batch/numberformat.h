#pragma once
// A spreadsheet's number format codes, applied to a cell's number the way the
// spreadsheet shows it: sections for positive, negative and zero values,
// text in quotation marks or after a backslash, currency ([$¥-804]), decimal
// places, thousands separators, percent, exponent form, dates and times
// (yyyy, m, d, h, mm, ss, AM/PM, 上午/下午, Chinese weekdays aaa). Colours and
// conditions are left out; fractions are shown as General.

#include <QString>

namespace qivaro::batch {

// The code of a built-in format of a workbook by its number, as Excel and WPS
// show it in a Chinese setting; empty for General and for numbers unknown.
//   builtInNumberFormat(10) == "0.00%"
//   builtInNumberFormat(14) == "yyyy/m/d"
QString builtInNumberFormat(int id);

// value as the format code shows it; date1904: the workbook counts its dates
// from 1904-01-01 rather than 1900-01-01.
//   formatNumber(14611, u"yyyy-mm-dd")          == "1940-01-01"
//   formatNumber(1000.5, u"\"¥\"#,##0.00")      == "¥1,000.50"
//   formatNumber(0.05, u"0%")                    == "5%"
//   formatNumber(-3, u"0.0;(0.0)")               == "(3.0)"
QString formatNumber(double value, const QString &code, bool date1904 = false);

} // namespace qivaro::batch
