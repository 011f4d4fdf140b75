#pragma once
// The rules of resident identity numbers. Numbers are texts, never integers;
// positions count from 1 at the left.
//
//   old number, 15 characters: region 1-6, yy 7-8, mm 9-10, dd 11-12, sequence 13-15
//   new number, 18 characters: region 1-6, yyyy 7-10, mm 11-12, dd 13-14,
//                              sequence 15-17, check character 18

#include <QDate>
#include <QString>
#include <array>
#include <compare>
#include <string_view>

namespace qivaro::rules {

// Characters a to b of text (1-based, inclusive), cut short at the text's end;
// empty when a lies past the end or b < a.
//   chars(u"110105491231002", 7, 8) == "49"
//   chars(u"11010", 5, 6) == "0"
//   chars(u"11010", 7, 8) == ""
QString chars(QStringView text, int a, int b);

// True when characters 1 to count of text are all '0'..'9'. A character
// that the text does not have fails too.
//   digitsOnly(u"110105", 6) == true
//   digitsOnly(u"1101:5", 6) == false
//   digitsOnly(u"1101", 6) == false
bool digitsOnly(QStringView text, int count);

// How many characters text begins with that are '0'..'9'.
//   leadingDigits(u"110105-49") == 6
//   leadingDigits(u"x1") == 0
qsizetype leadingDigits(QStringView text);

// Characters 1-6, then "19", then characters 7-15; shorter when old is.
//   upgradeBody(u"110105491231002") == "11010519491231002"
//   upgradeBody(u"11010549123100") == "1101051949123100"
//   upgradeBody(u"") == "19"
QString upgradeBody(QStringView oldNumber);

// ISO 7064 MOD 11-2 check character of a 17-digit body, "0".."9" or "x"
// (lower case, no leading space). Empty when body is not 17 digits.
//   checkChar(u"11010519491231002") == "x"
//   checkChar(u"11010519491231001") == "1"
//   checkChar(u"11010519491231007") == "0"
//   checkChar(u"11010519491231006") == "2"
//   checkChar(u"1101051949123100") == ""
QString checkChar(QStringView body);

// True when number has 18 characters, 17 digits and then their check
// character, in either case.
//   endsInCheckChar(u"11010519491231002X") == true
//   endsInCheckChar(u"110105194912310021") == false
bool endsInCheckChar(QStringView number);

// Whether last, a new number's last character, is the check character
// expected; an x may also be written X.
//   isCheckChar(u'X', u'x') == true
//   isCheckChar(u'1', u'x') == false
bool isCheckChar(QChar last, QChar expected);

// The check character of body, which must be 17 digits (what checkChar
// tests first): for a number whose digits are known already.
//   checkCharOfDigits(u"11010519491231002") == 'x'
QChar checkCharOfDigits(QStringView body);

// upgradeBody followed by its check character.
//   upgradedNumber(u"110105491231002") == "11010519491231002x"
QString upgradedNumber(QStringView oldNumber);

// The same characters written at out, which has room for NewNumberLength,
// as batch work upgrades a million numbers: no text is made. How many were
// written.
constexpr int NewNumberLength = 18;
qsizetype writeUpgradedNumber(QStringView oldNumber, char16_t *out);

// The 18-character form of a number that passed checkNumber, written at out
// (room for NewNumberLength): an old number upgraded, a new one as it is but
// for its check character, written in lower case.
//   writeNewNumber(u"110105491231002", out)    -> "11010519491231002x"
//   writeNewNumber(u"11010519491231002X", out) -> "11010519491231002x"
void writeNewNumber(QStringView number, char16_t *out);

// Month 1-12 and day 1-31 by the decimal values of the texts; nothing else
// is tested.
//   birthdayPlausible(u"02", u"31") == true
//   birthdayPlausible(u"13", u"01") == false
//   birthdayPlausible(u"12", u"00") == false
bool birthdayPlausible(QStringView month2, QStringView day2);

// The birthday and the sex digit a number of 15 or 18 characters holds; an
// old (15) number's year is of the 1900s.
//   birthFieldsOf(u"110105491231002")    == {"1949", "12", "31", '2'}
//   birthFieldsOf(u"11010519491231002x") == {"1949", "12", "31", '2'}
struct BirthFields {
    QString year, month, day;
    QChar sexDigit;
};
BirthFields birthFieldsOf(QStringView number);

// A day as year, month and day, compared in that order; read from a number,
// maybe none of the calendar. What batch work compares a million birth dates
// with today as, without making a QDate of each.
//   CalendarDay{1949, 2, 31}.isDate() == false
//   CalendarDay::of(QDate(1949, 12, 31)) == CalendarDay{1949, 12, 31}
struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;

    static CalendarDay of(QDate date) { return {date.year(), date.month(), date.day()}; }
    bool isDate() const { return QDate::isValid(year, month, day); }
    friend auto operator<=>(const CalendarDay &, const CalendarDay &) = default;
};

// The same birthday and sex digit read straight from a number of 15 or 18
// characters whose birthday is digits (one that passed checkNumber), as batch
// work reads a million of them: no text is made for a part.
//   birthDateOf(u"110105491231002")        == CalendarDay{1949, 12, 31}
//   birthDateOf(u"110105490231002").isDate() == false
//   sexDigitOf(u"110105491231002")         == '2'
CalendarDay birthDateOf(QStringView number);
QChar sexDigitOf(QStringView number);

// The words after the year, the month and the day in a birthday text.
constexpr std::array<std::u16string_view, 3> BirthdayWords{u" 年 ", u" 月 ", u" 日"};

// The birthday texts of many numbers, as batch work writes a million: laid
// out once with the words as words holds them (BirthdayWords as UTF-16, or
// as bytes in an encoding that keeps ASCII as it is: UTF-8, GB18030), each
// number's digits then put in their places. For numbers that passed
// checkNumber; write() fills Room characters or bytes at out and returns
// how many the text takes.
//   BirthdayWriter<char16_t>(BirthdayWords).write(u"11010519491231002x", out) == 16,
//       "1949 年 12 月 31 日"
//   BirthdayWriter<char>({the words in UTF-8}).write(u"110105491231002", out) == 22,
//       "1949 年 12 月 31 日" in UTF-8
template <typename Char>
class BirthdayWriter {
public:
    static constexpr int Room = 32;
    explicit BirthdayWriter(const std::array<std::basic_string_view<Char>, 3> &words);
    qsizetype write(QStringView number, Char *out) const;

private:
    Char m_layout[Room] = {};
    qsizetype m_size = 0;
    qsizetype m_month = 0; // where the month's digits go
    qsizetype m_day = 0;
};
extern template class BirthdayWriter<char>;
extern template class BirthdayWriter<char16_t>;

// birthdayPlausible on the month and day of a number of 15 or 18 characters
// whose month and day are digits.
//   birthdayOfNumberPlausible(u"110105491231002")    == true
//   birthdayOfNumberPlausible(u"11010519491331002x") == false
bool birthdayOfNumberPlausible(QStringView number);

// birthdayText(u"1949", u"12", u"31") == "1949 年 12 月 31 日"
QString birthdayText(QStringView year4, QStringView month2, QStringView day2);

enum class Sex { Female, Male };

// An even sex digit is female, an odd one male. A character other than
// '0'..'9' has the value 0 (even).
//   sexOf(u'0') == Sex::Female
//   sexOf(u'7') == Sex::Male
Sex sexOf(QChar digit);

// "女" for an even digit, "男" for an odd one.
//   sexText(u'0') == "女"
//   sexText(u'7') == "男"
QString sexText(QChar digit);

// True when typed, about to be entered into a box holding boxText, is the
// digit that makes a number of length digits with nothing but digits before
// it: the moment an entry box hands the focus on.
//   completesNumber(u"11010549123100", u'2', 15) == true
//   completesNumber(u"1101054912310a", u'2', 15) == false
//   completesNumber(u"11010549123100", u'a', 15) == false
bool completesNumber(QStringView boxText, QChar typed, int length);

} // namespace qivaro::rules
