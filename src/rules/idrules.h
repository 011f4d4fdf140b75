#pragma once
// The rules of resident identity numbers. Numbers are texts, never integers;
// positions count from 1 at the left.
//
//   old number, 15 characters: region 1-6, yy 7-8, mm 9-10, dd 11-12, sequence 13-15
//   new number, 18 characters: region 1-6, yyyy 7-10, mm 11-12, dd 13-14,
//                              sequence 15-17, check character 18

#include <QColor>
#include <QString>

namespace qivaro::rules {

// Characters a to b of text (1-based, inclusive), cut short at the text's end.
//   chars(u"110105491231002", 7, 8) == "49"
QString chars(QStringView text, int a, int b);

// True when characters 1 to count of text are all '0'..'9'.
//   digitsOnly(u"1101:5", 6) == false
bool digitsOnly(QStringView text, int count);

// Characters 1-6, then "19", then characters 7-15.
//   upgradeBody(u"110105491231002") == "11010519491231002"
//   upgradeBody(u"") == "19"
QString upgradeBody(QStringView oldNumber);

// ISO 7064 MOD 11-2 check character of a 17-digit body, "0".."9" or "x".
//   checkChar(u"11010519491231002") == "x"
QString checkChar(QStringView body);

// upgradeBody followed by its check character.
//   upgradedNumber(u"110105491231002") == "11010519491231002x"
QString upgradedNumber(QStringView oldNumber);

// Month 1-12 and day 1-31; nothing else is tested (02/31 passes).
bool birthdayPlausible(QStringView month2, QStringView day2);

// birthdayText(u"1949", u"12", u"31") == "1949 年 12 月 31 日"
QString birthdayText(QStringView year4, QStringView month2, QStringView day2);

struct Sex {
    QString text;  // "男" or "女"
    QColor colour; // navy for 男, dark red for 女
};

// An even digit is "女" in dark red (128, 0, 0); an odd one "男" in navy (0, 0, 128).
Sex sexText(QChar digit);

} // namespace qivaro::rules
