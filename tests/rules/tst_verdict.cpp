// The verdicts on typed numbers: each test in its order, so that the first
// failing test names the fault, and the check character the number should
// end in.

#include "rules/verdict.h"

#include <QTest>

using namespace qivaro::rules;

// Registers NumberFault with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to carry it as a column of the data tables below.
Q_DECLARE_METATYPE(qivaro::rules::NumberFault)

class TestVerdict : public QObject {
    Q_OBJECT
private slots:
    // The rows show the order of the checks. Characters that are not ASCII digits are reported
    // before a wrong length, so 16 characters with a letter give NonDigit. The birthday is checked
    // next, so a bad month is reported instead of a bad check character. The last character of an
    // 18-character number is left to the check-character test, which is why a letter there gives
    // CheckChar rather than NonDigit.
    void checkNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<NumberFault>("fault");
        // Holds the check character the number should end in. It is empty unless the fault is
        // CheckChar, and is written as lower-case x, though a capital X also passes.
        QTest::addColumn<QString>("expected");
        const auto none = NumberFault::None;
        QTest::newRow("old number") << "110105491231002" << none << "";
        QTest::newRow("new number") << "11010519491231002x" << none << "";
        QTest::newRow("capital X passes") << "11010519491231002X" << none << "";
        QTest::newRow("check digit 1 (r = 0)") << "110105194912310011" << none << "";
        // The day is only bounded to 01 to 31, not checked against the length of its month, while
        // day 00 and day 32 fail.
        QTest::newRow("month 02, day 31 passes") << "110105490231002" << none << "";
        QTest::newRow("nothing typed") << "" << NumberFault::Length << "";
        QTest::newRow("17 digits") << "11010519491231002" << NumberFault::Length << "";
        QTest::newRow("16 with a letter: digits first") << "110105194912310a" << NumberFault::NonDigit << "";
        QTest::newRow("letter in an old number") << "11010549123100a" << NumberFault::NonDigit << "";
        QTest::newRow("colon") << "1101:5491231002" << NumberFault::NonDigit << "";
        QTest::newRow("letter before the check character") << "1101051949123100ax" << NumberFault::NonDigit << "";
        QTest::newRow("full-width digit is no digit") << "１10105491231002" << NumberFault::NonDigit << "";
        QTest::newRow("19 digits") << "1101051949123100211" << NumberFault::Length << "";
        QTest::newRow("month 13") << "110105491331002" << NumberFault::Birthday << "";
        QTest::newRow("day 00 of a new number") << "110105194912000021" << NumberFault::Birthday << "";
        QTest::newRow("day 32") << "110105491232002" << NumberFault::Birthday << "";
        QTest::newRow("birthday before check character") << "11010519491331002x" << NumberFault::Birthday << "";
        // With the weights 7 9 10 5 8 4 2 1 6 3 7 9 10 5 8 4 2, the first 17 digits
        // 11010519491231002 sum to 167, remainder 2 modulo 11, which asks for x. The next row
        // changes the 17th digit to 1, giving 165, remainder 0, which asks for 1.
        QTest::newRow("expects x") << "110105194912310021" << NumberFault::CheckChar << "x";
        QTest::newRow("expects 1") << "110105194912310010" << NumberFault::CheckChar << "1";
        QTest::newRow("expects 0") << "11010519491231007x" << NumberFault::CheckChar << "0";
        QTest::newRow("expects 2") << "110105194912310063" << NumberFault::CheckChar << "2";
        QTest::newRow("letter as check character") << "11010519491231002a" << NumberFault::CheckChar << "x";
    }
    void checkNumber()
    {
        QFETCH(QString, number);
        QFETCH(NumberFault, fault);
        QFETCH(QString, expected);
        // Qualified so that the free function is called, not this slot of the same name.
        const Verdict verdict = qivaro::rules::checkNumber(number);
        QCOMPARE(verdict.fault, fault);
        QCOMPARE(verdict.expectedCheckChar, expected);
        QCOMPARE(verdict.passed(), fault == NumberFault::None);
    }

    void checkOldNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<NumberFault>("fault");
        QTest::newRow("valid") << "110105491231002" << NumberFault::None;
        QTest::newRow("empty: body 19 is all digits") << "" << NumberFault::Length;
        QTest::newRow("14 digits") << "11010549123100" << NumberFault::Length;
        QTest::newRow("letter last: digits first") << "11010549123100a" << NumberFault::NonDigit;
        QTest::newRow("short with a letter") << "1101a" << NumberFault::NonDigit;
        QTest::newRow("month 13") << "110105491331002" << NumberFault::Birthday;
        QTest::newRow("month 00") << "110105490031002" << NumberFault::Birthday;
        QTest::newRow("month 02, day 31") << "110105490231002" << NumberFault::None;
    }
    void checkOldNumber()
    {
        QFETCH(QString, number);
        QFETCH(NumberFault, fault);
        QCOMPARE(qivaro::rules::checkOldNumber(number), fault);
    }
};

QTEST_GUILESS_MAIN(TestVerdict)
#include "tst_verdict.moc"
