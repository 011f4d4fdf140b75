/*
 * Tests the number rules in qivaro::rules. They cover upgrading a 15-character old number to 18
 * characters with its check character, the digit-scanning and value helpers, and cutting parts out
 * of a number. They also cover birth date fields, their text and plausibility, sex from a digit's
 * parity, whether a keystroke completes a number, and the document type a number belongs to. Each
 * test is data driven or loops over its own cases, with no shared state. Several compare two
 * routes to one result, such as a QString form and a fixed-buffer form, so those routes must stay
 * in step.
 */
#include "rules/decimalvalue.h"
#include "rules/documenttype.h"
#include "rules/idrules.h"

#include <QTest>

using namespace qivaro::rules;

class TestIdRules : public QObject {
    Q_OBJECT
private slots:
    // Old numbers whose upgrades end in each of the eleven check characters,
    // worked out independently with the weight table 7 9 10 5 8 4 2 1 6 3 7 9
    // 10 5 8 4 2 and the result table "10x98765432".
    void upgradesWithEveryCheckCharacter_data()
    {
        QTest::addColumn<QString>("oldNumber");
        QTest::addColumn<QString>("newNumber");
        // Worked for this row: upgradeBody puts 19 after the first six characters, giving
        // 11010519491231002. Its digits times the weights sum to 167, and 167 mod 11 is 2, the
        // index of x in the result table.
        QTest::newRow("r=2 gives lower-case x") << "110105491231002" << "11010519491231002x";
        QTest::newRow("r=0 gives 1") << "110105491231001" << "110105194912310011";
        QTest::newRow("r=1 gives 0") << "110105491231007" << "110105194912310070";
        QTest::newRow("r=10 gives 2") << "110105491231006" << "110105194912310062";
        QTest::newRow("3") << "110105491231000" << "110105194912310003";
        QTest::newRow("4") << "110105491231005" << "110105194912310054";
        QTest::newRow("5") << "110105491231018" << "110105194912310185";
        QTest::newRow("6") << "110105491231004" << "110105194912310046";
        QTest::newRow("7") << "110105491231009" << "110105194912310097";
        QTest::newRow("8") << "110105491231003" << "110105194912310038";
        QTest::newRow("r=3 gives 9") << "110105491231008" << "110105194912310089";
        // A different six-character prefix, ending in check character 3.
        QTest::newRow("other region") << "440524800101001" << "440524198001010013";
    }
    void upgradesWithEveryCheckCharacter()
    {
        QFETCH(QString, oldNumber);
        QFETCH(QString, newNumber);
        // Four routes must agree: the body, the check character as text, the check character as
        // one character from a digit view, and the whole upgraded number.
        QCOMPARE(upgradeBody(oldNumber), newNumber.left(17));
        QCOMPARE(checkChar(newNumber.left(17)), newNumber.right(1));
        QCOMPARE(qivaro::rules::checkCharOfDigits(QStringView(newNumber).left(17)), newNumber.back());
        QCOMPARE(upgradedNumber(oldNumber), newNumber);
        // The new form of either number is the new number.
        for (const QString &number : {oldNumber, newNumber, newNumber.toUpper()}) {
            // writeNewNumber fills exactly NewNumberLength units with no terminator, so the view
            // below is given the length itself.
            char16_t written[qivaro::rules::NewNumberLength];
            // The old number, the new one and the new one in upper case all give the same result,
            // so an upper-case X comes out as lower-case x.
            qivaro::rules::writeNewNumber(number, written);
            QCOMPARE(QStringView(written, qivaro::rules::NewNumberLength), newNumber);
        }
    }

    // A body that is not 17 digits has no check character, rather than one
    // computed from missing or non-digit positions.
    void checkCharNeedsSeventeenDigits_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("16 digits") << "1101051949123100";
        QTest::newRow("18 digits") << "110105194912310021";
        // Colon is the code just above 9, so a digit range that is off by one would let it
        // through.
        QTest::newRow("colon") << "1101051949123100:";
        QTest::newRow("letter") << "11010519491231a02";
        QTest::newRow("empty") << "";
    }
    void checkCharNeedsSeventeenDigits()
    {
        QFETCH(QString, body);
        // No check character is the empty string, never a character worked out from bad input.
        QCOMPARE(checkChar(body), QString());
    }

    void digitsOnly_data()
    {
        // count is how many leading characters are tested; the rest of the text is ignored.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("digits");
        QTest::newRow("all digits") << "11010519491231002" << 17 << true;
        // Codes 58 and 47 sit just above 9 and just below 0, at the edges of the ASCII digit range
        // 48 to 57.
        QTest::newRow("colon, code 58") << "1101051949123100:" << 17 << false;
        QTest::newRow("slash, code 47") << "/1010519491231002" << 17 << false;
        QTest::newRow("letter") << "11010519491231a02" << 17 << false;
        // Full-width digits are digits to Unicode but are refused here, as is a space.
        QTest::newRow("full-width digit") << "11010519491231００2" << 17 << false;
        QTest::newRow("space") << "110105 9491231002" << 17 << false;
        // Only the first count characters are looked at, so a fault at position 4 is unseen when
        // count is 3.
        QTest::newRow("fault past count not seen") << "110x" << 3 << true;
        // Asking for more characters than the text has gives false.
        QTest::newRow("count past the end") << "110" << 4 << false;
        // Zero characters hold no fault, so an empty text with count 0 is true.
        QTest::newRow("nothing to test") << "" << 0 << true;
    }
    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, digits);
        QCOMPARE(qivaro::rules::digitsOnly(text, count), digits);
    }

    // Eight characters are looked at together: faults on either side of
    // each group's edge, and characters far above and just below the digits.
    void leadingDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("digits");
        QTest::newRow("empty") << "" << qsizetype(0);
        QTest::newRow("eighteen digits") << "110105194912310021" << qsizetype(18);
        QTest::newRow("x at 18") << "11010519491231002x" << qsizetype(17);
        // Positions count from 1: a dash at 8 leaves 7 leading digits and a dash at 9 leaves 8, on
        // each side of the eight-character group edge.
        QTest::newRow("fault at 8") << "1101051-491231002" << qsizetype(7);
        QTest::newRow("fault at 9") << "11010519-491231002" << qsizetype(8);
        QTest::newRow("fault at 16") << "110105194912310:2" << qsizetype(15);
        QTest::newRow("fault at 17") << "1101051949123100/2" << qsizetype(16);
        // A character far above the digit codes also stops the count.
        QTest::newRow("CJK at 4") << QStringLiteral("110號0519491231002") << qsizetype(3);
        QTest::newRow("full-width digit at 12") << QStringLiteral("11010519491２31002") << qsizetype(11);
        // Counting stops at the first fault; digits after it are not added.
        QTest::newRow("digits after a fault not counted") << "1x10105194912310021" << qsizetype(1);
        // The last eight of a longer text overlap the group before them.
        QTest::newRow("seven digits") << "1101051" << qsizetype(7);
        QTest::newRow("eight digits") << "11010519" << qsizetype(8);
        // Texts of 8, 9 and 15 characters with the fault in the last place, where the final group
        // overlaps the one before it.
        QTest::newRow("fault at 8 of 8") << "1101051x" << qsizetype(7);
        QTest::newRow("fault at 9 of 9") << "11010519x" << qsizetype(8);
        QTest::newRow("fault at 15 of 15") << "11010549123100x" << qsizetype(14);
        QTest::newRow("sixteen digits") << "1101051949123100" << qsizetype(16);
    }
    void leadingDigits()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, digits);
        // The result is how many characters from the start are ASCII digits.
        QCOMPARE(qivaro::rules::leadingDigits(text), digits);
    }

    void upgradeBodyOfShortTexts_data()
    {
        QTest::addColumn<QString>("oldNumber");
        QTest::addColumn<QString>("body");
        // upgradeBody keeps the first six characters, inserts 19, then adds characters 7 to 15.
        // Fourteen characters therefore give 110105, 19 and 49123100, 16 in all.
        QTest::newRow("14 characters give 16") << "11010549123100" << "1101051949123100";
        // With fewer than six characters, all of them are kept and 19 follows.
        QTest::newRow("5 characters") << "11010" << "1101019";
        QTest::newRow("empty gives 19") << "" << "19";
        // A 16th character is dropped, since only characters up to the 15th are used.
        QTest::newRow("16 characters keep 15") << "1101054912310029" << "11010519491231002";
    }
    void upgradeBodyOfShortTexts()
    {
        QFETCH(QString, oldNumber);
        QFETCH(QString, body);
        QCOMPARE(upgradeBody(oldNumber), body);
    }

    void chars_data()
    {
        QTest::addColumn<QString>("text");
        // a and b are positions counted from 1, both included.
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("part");
        // Characters 7 and 8 of 110105491231002 are 4 and 9.
        QTest::newRow("inside") << "110105491231002" << 7 << 8 << "49";
        QTest::newRow("one character") << "110105491231002" << 15 << 15 << "2";
        // A range running past the end gives the characters that exist, and one that starts past
        // the end gives nothing.
        QTest::newRow("cut short") << "11010" << 5 << 6 << "0";
        QTest::newRow("starts past the end") << "11010" << 7 << 8 << "";
        QTest::newRow("empty text") << "" << 1 << 2 << "";
    }
    void chars()
    {
        QFETCH(QString, text);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, part);
        QCOMPARE(qivaro::rules::chars(text, a, b), part);
    }

    void birthdayPlausible_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("plausible");
        // Only the ranges month 01 to 12 and day 01 to 31 are checked, not the calendar, which is
        // why 31 February passes below.
        QTest::newRow("month 00") << "00" << "15" << false;
        QTest::newRow("month 13") << "13" << "15" << false;
        QTest::newRow("day 00") << "06" << "00" << false;
        QTest::newRow("day 32") << "06" << "32" << false;
        QTest::newRow("month 02 day 31 passes") << "02" << "31" << true;
        QTest::newRow("first day") << "01" << "01" << true;
        QTest::newRow("last day") << "12" << "31" << true;
        QTest::newRow("month 13 day 00") << "13" << "00" << false;
    }
    void birthdayPlausible()
    {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(bool, plausible);
        QCOMPARE(qivaro::rules::birthdayPlausible(month, day), plausible);
    }

    // birthFieldsOf, and the same fields read straight from the number as
    // batch work reads them, agree.
    void birthFieldsOfOldAndNewNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("fields"); // year, month, day, sex digit
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // An old number's two-digit year gets 19 in front, 80 giving 1980. Its sex digit is the
        // last character, here 1, while a new number's is the 17th character, here 9.
        QTest::newRow("old number, year of the 1900s") << "440524800101001" << QStringList{"1980", "01", "01", "1"}
                                                       << QDate(1980, 1, 1) << "1980 年 01 月 01 日";
        QTest::newRow("new number") << "44052420050607009X" << QStringList{"2005", "06", "07", "9"}
                                    << QDate(2005, 6, 7) << "2005 年 06 月 07 日";
        // An impossible day still gives its fields and its text; only the date is invalid.
        QTest::newRow("old number, no such day") << "110105490231002" << QStringList{"1949", "02", "31", "2"}
                                                 << QDate() << "1949 年 02 月 31 日";
        QTest::newRow("new number, 29 February of a leap year")
            << "11010520000229003X" << QStringList{"2000", "02", "29", "3"} << QDate(2000, 2, 29)
            << "2000 年 02 月 29 日";
        // 1900 is a century year not divisible by 400, so it has no 29 February, unlike 2000
        // above.
        QTest::newRow("new number, 29 February of 1900, no leap year")
            << "110105190002290048" << QStringList{"1900", "02", "29", "4"} << QDate() << "1900 年 02 月 29 日";
    }
    // A birth date is a day when Qt's calendar says it is: every month and
    // day at the edges, in common, leap and century years, and year 0.
    void calendarDaysAsQtSays()
    {
        // Months 0 to 13 and days 0 to 32 go one past each end of the valid range, over common,
        // leap, century and 400-year cases. Every combination must match QDate::isValid.
        for (const int year : {0, 1, 4, 100, 400, 1900, 1996, 2000, 2023, 2024, 2100, 9999}) {
            for (int month = 0; month <= 13; ++month) {
                for (int day = 0; day <= 32; ++day) {
                    const qivaro::rules::CalendarDay calendarDay{year, month, day};
                    if (calendarDay.isDate() != QDate::isValid(year, month, day))
                        QFAIL(qPrintable(QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day)));
                }
            }
        }
    }

    void birthFieldsOfOldAndNewNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, fields);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        const BirthFields birth = birthFieldsOf(number);
        QCOMPARE((QStringList{birth.year, birth.month, birth.day, birth.sexDigit}), fields);
        // The day is compared as three integers, so it matches the text fields even when no such
        // date exists.
        const qivaro::rules::CalendarDay day = qivaro::rules::birthDateOf(number);
        QVERIFY(day == (qivaro::rules::CalendarDay{fields[0].toInt(), fields[1].toInt(), fields[2].toInt()}));
        QCOMPARE(day.isDate(), date.isValid());
        // BirthdayWriter is given the words once as UTF-8 and once as UTF-16. Both forms must
        // write the same text into a buffer of Room units and return the count written, which
        // bounds the string read back.
        const auto utf8 = [](std::u16string_view word) { return QStringView(word).toUtf8(); };
        const QByteArray utf8Words[] = {utf8(qivaro::rules::BirthdayWords[0]), utf8(qivaro::rules::BirthdayWords[1]),
                                        utf8(qivaro::rules::BirthdayWords[2])};
        const qivaro::rules::BirthdayWriter<char> bytes({std::string_view(utf8Words[0]), std::string_view(utf8Words[1]),
                                                         std::string_view(utf8Words[2])});
        char inUtf8[qivaro::rules::BirthdayWriter<char>::Room];
        QCOMPARE(QString::fromUtf8(inUtf8, bytes.write(number, inUtf8)), text);
        const qivaro::rules::BirthdayWriter<char16_t> units(qivaro::rules::BirthdayWords);
        char16_t utf16[qivaro::rules::BirthdayWriter<char16_t>::Room];
        QCOMPARE(QStringView(utf16, units.write(number, utf16)), text);
        // sexDigitOf must pick the same character as birthFieldsOf.
        QCOMPARE(qivaro::rules::sexDigitOf(number), birth.sexDigit);
    }

    void birthdayTextKeepsLeadingZeros_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        // birthdayText puts the given strings between the words unchanged, so 05 and 01 keep their
        // zeros.
        QTest::newRow("new number") << "1949" << "12" << "31" << "1949 年 12 月 31 日";
        QTest::newRow("zeros kept") << "1980" << "05" << "01" << "1980 年 05 月 01 日";
    }
    void birthdayTextKeepsLeadingZeros()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, text);
        QCOMPARE(birthdayText(year, month, day), text);
    }

    void sexFollowsParity_data()
    {
        QTest::addColumn<QChar>("digit");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("text");
        // Each digit 0 to 9: even gives female and odd gives male.
        for (char16_t d = u'0'; d <= u'9'; ++d) {
            const bool even = (d - u'0') % 2 == 0;
            QTest::addRow("%c", char(d)) << QChar(d) << even << (even ? "女" : "男");
        }
        // A non-digit is read as 0, which is even, so it gives female.
        QTest::newRow("not a digit counts as 0") << QChar(u'x') << true << "女";
    }
    void sexFollowsParity()
    {
        QFETCH(QChar, digit);
        QFETCH(bool, female);
        QFETCH(QString, text);
        // sexOf and sexText must agree for every digit.
        QCOMPARE(sexOf(digit), female ? Sex::Female : Sex::Male);
        QCOMPARE(sexText(digit), text);
    }

    void completesNumber_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("completes");
        // True only when the box holds length minus one characters, all digits, and the typed
        // character is a digit: 14 plus one makes 15.
        QTest::newRow("fifteenth digit") << "11010549123100" << QChar(u'2') << 15 << true;
        QTest::newRow("fourteenth digit") << "1101054912310" << QChar(u'0') << 15 << false;
        // A 16th character never completes a 15-character number.
        QTest::newRow("sixteenth digit") << "110105491231002" << QChar(u'1') << 15 << false;
        QTest::newRow("letter in box") << "1101054912310a" << QChar(u'2') << 15 << false;
        QTest::newRow("letter typed") << "11010549123100" << QChar(u'x') << 15 << false;
        QTest::newRow("eighteenth digit") << "11010519491231002" << QChar(u'7') << 18 << true;
        // The same 15 characters do not complete an 18-character number.
        QTest::newRow("fifteen of eighteen") << "11010549123100" << QChar(u'2') << 18 << false;
    }
    void completesNumber()
    {
        QFETCH(QString, box);
        QFETCH(QChar, typed);
        QFETCH(int, length);
        QFETCH(bool, completes);
        QCOMPARE(qivaro::rules::completesNumber(box, typed, length), completes);
    }

    void decimalValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("code") << "510000" << 510000;
        QTest::newRow("leading zero") << "05" << 5;
        QTest::newRow("empty is 0") << "" << 0;
        // Reading stops at the first non-digit, and with no leading digit at all the value is 0.
        QTest::newRow("digits then letters") << "12ab" << 12;
        QTest::newRow("letters first") << "ab12" << 0;
        QTest::newRow("leading space is no digit") << " 12" << 0;
        // Only the first nine digits are read, so the value is at most 999999999 and stays inside
        // an int.
        QTest::newRow("nine digits at most") << "123456789012" << 123456789;
    }
    void decimalValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(qivaro::rules::decimalValue(text), value);
    }

    // A region code read from the start of a cell: six digits, or none.
    void leadingDigitsValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("a number") << "110105491231002" << 110105;
        // The six digits are read as one decimal value, so a leading zero drops out and 013000
        // gives 13000.
        QTest::newRow("exactly six") << "013000" << 13000;
        // Anything short of six leading ASCII digits gives -1 rather than a partial value.
        QTest::newRow("too short") << "11010" << -1;
        QTest::newRow("a fault at 6") << "11010x491231002" << -1;
        QTest::newRow("a fault at 1") << " 10105491231002" << -1;
        QTest::newRow("a full-width digit") << QStringLiteral("１10105491231002") << -1;
    }
    void leadingDigitsValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(qivaro::rules::leadingDigitsValue(text, 6), value);
        // For valid rows, digitsValue on the first six characters must agree.
        if (value >= 0)
            QCOMPARE(qivaro::rules::digitsValue(QStringView(text).first(6)), value);
    }

    // The document a number belongs to: the residence permits by their
    // region codes, a foreign resident's card by its leading 9 (with its
    // issuing province and nationality), every other number a resident's.
    void documentTypes_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<DocumentType>("type");
        QTest::newRow("resident, 18 digits") << "11010519491231002X" << DocumentType::ResidentId;
        QTest::newRow("resident, 15 digits") << "110105491231002" << DocumentType::ResidentId;
        // A code of 81 at the start of a 15-character number still gives a resident's number, so
        // the length is part of the test.
        QTest::newRow("15 digits beginning 81") << "810000900101001" << DocumentType::ResidentId;
        QTest::newRow("Hong Kong") << "810000199001010018" << DocumentType::HongKongMacao;
        QTest::newRow("Macao") << "820000199001010018" << DocumentType::HongKongMacao;
        // The type needs the exact code 810000; 810100 shares the first two digits and is still a
        // resident's number.
        QTest::newRow("Hong Kong's region, not its code") << "810100199001010018" << DocumentType::ResidentId;
        QTest::newRow("Taiwan") << "830000199001010018" << DocumentType::Taiwan;
        // A leading 9 makes the number a foreign resident's card.
        QTest::newRow("foreign resident") << "932682198501010017" << DocumentType::ForeignResident;
    }
    void documentTypes()
    {
        QFETCH(QString, number);
        QFETCH(DocumentType, type);
        QCOMPARE(documentTypeOf(number), type);
    }
    void foreignResidentFields()
    {
        // Read from 932682198501010017: the issuing province is characters 2 and 3, here 32,
        // followed by 0000. The nationality is the next three characters, 682.
        QCOMPARE(foreignIssuingProvince(u"932682198501010017"), QStringLiteral("320000"));
        QCOMPARE(foreignNationalityCode(u"932682198501010017"), QStringView(u"682"));
    }
};

QTEST_GUILESS_MAIN(TestIdRules)
#include "tst_idrules.moc"
