// The main window on its own: start-up, typing, validation, clear, quit, clock.

#include "drivewindows.h"
#include "programtest.h"

#include "ui/kit/validationmessages.h"
#include "settings/settings.h"
#include "ui/main/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qivaro;

using drive::EntryBox;

// Each slot drives the main window held in m_run, together with that run's settings folder and its
// record of the message boxes shown. The box and button helpers find the window's children by
// object name.
class TestMainWindow : public ProgramTest {
    Q_OBJECT
private slots:
    // A fresh start shows the title at 212 by 241 pixels and puts the focus in the entry box.
    // Text2 to Text6 are disabled and empty, the recent-list button stays usable, and the settings
    // file already exists in the run's folder.
    void startsEmptyWithResultBoxesDisabled()
    {
        QCOMPARE(m_run->main->windowTitle(), QStringLiteral("Qivaro"));
        QCOMPARE(m_run->main->size(), QSize(212, 241));
        QCOMPARE(focusName(m_run->main.get()), EntryBox);
        for (const char *name : {"Text2", "Text3", "Text4", "Text5", "Text6"}) {
            QVERIFY2(!box(name)->isEnabled(), name);
            QVERIFY2(box(name)->text().isEmpty(), name);
        }
        QVERIFY(button(drive::RecentListButton)->isEnabled());
        QVERIFY(m_run->folder.exists(settings::SettingsFile));
    }

    // Each row gives the text already in the entry box, one more key, and the control that should
    // hold the focus afterwards. Only fourteen digits followed by a fifteenth digit move the focus
    // to Upgrade. A letter among the first fourteen, a key that makes only fourteen characters, or
    // a letter as the fifteenth all leave the focus in the entry box.
    void fifteenthDigitMovesFocusToUpgrade_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        const QString upgrade = drive::UpgradeButton, entry = EntryBox;
        QTest::newRow("fifteenth digit") << "11010549123100" << "2" << upgrade;
        QTest::newRow("letter in box") << "1101054912310a" << "2" << entry;
        QTest::newRow("fourteenth digit") << "1101054912310" << "0" << entry;
        QTest::newRow("letter typed") << "11010549123100" << "a" << entry;
    }
    void fifteenthDigitMovesFocusToUpgrade()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        // The two parts are typed separately, so the focus check sees the state after the last
        // key.
        QTest::keyClicks(box(EntryBox), before);
        QTest::keyClicks(box(EntryBox), typed);
        QCOMPARE(focusName(m_run->main.get()), focus);
        // The key itself is always entered.
        QCOMPARE(box(EntryBox)->text(), before + typed);
    }

    // Each row is a number that Upgrade rejects, with the single message it should raise. Empty
    // and short numbers ask for 15 digits, and a non-digit anywhere, such as the colon, gives the
    // digit message. A bad month or day gives the birthday message. Only the bad-date rows expect
    // Text2 to be enabled afterwards.
    void invalidNumbersShowOneMessage_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("boxesEnabled");
        QTest::newRow("empty") << "" << ui::Need15Message << false;
        QTest::newRow("letter before the end") << "11010549123100a" << ui::NonDigitMessage << false;
        QTest::newRow("colon") << "1101:5491231002" << ui::NonDigitMessage << false;
        QTest::newRow("short") << "11010549123" << ui::Need15Message << false;
        QTest::newRow("month 13") << "110105491331002" << ui::BirthdayMessage << true;
        QTest::newRow("day 00") << "110105491200002" << ui::BirthdayMessage << true;
    }
    void invalidNumbersShowOneMessage()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(bool, boxesEnabled);
        // setText bypasses the key handling, so the Upgrade click is what checks the number.
        box(EntryBox)->setText(number);
        drive::click(m_run->main.get(), drive::UpgradeButton);
        // Comparing whole lists means exactly one message was shown.
        QCOMPARE(m_run->messages.texts(), QStringList{message});
        const ui::MessageRequest &shown = m_run->messages.shown.first();
        QCOMPARE(shown.title, ui::ApplicationTitle);
        QCOMPARE(int(shown.icon), int(ui::MessageIcon::None));
        QCOMPARE(focusName(m_run->main.get()), EntryBox);
        QCOMPARE(box("Text2")->isEnabled(), boxesEnabled);
        // No window named jz may appear for a rejected number.
        QVERIFY(!visibleWindow(QStringLiteral("jz")));
    }

    void clearEmptiesAndDisablesTheBoxes()
    {
        // A month-13 number is used because Upgrade still enables the result boxes for it, which
        // gives Clear something to disable.
        box(EntryBox)->setText(QStringLiteral("110105491331002"));
        drive::click(m_run->main.get(), drive::UpgradeButton); // enables the result boxes
        drive::click(m_run->main.get(), drive::ClearButton);
        QVERIFY(box(EntryBox)->text().isEmpty());
        QVERIFY(!box("Text2")->isEnabled());
        QCOMPARE(focusName(m_run->main.get()), EntryBox);
    }

    void quitAsksAndNoKeepsEverything()
    {
        box(EntryBox)->setText(QStringLiteral("1101"));
        // The No answer has to be queued before the click that asks the question.
        m_run->messages.answers = {ui::MessageAnswer::No};
        drive::click(m_run->main.get(), drive::QuitButton);
        QCOMPARE(m_run->messages.shown.size(), 1);
        const ui::MessageRequest &asked = m_run->messages.shown.first();
        QCOMPARE(asked.text, QStringLiteral("确认要退出Qivaro吗？"));
        QCOMPARE(asked.title, ui::ApplicationTitle);
        QCOMPARE(int(asked.buttons), int(ui::MessageButtons::YesNo));
        QCOMPARE(int(asked.icon), int(ui::MessageIcon::Question));
        // After No, the window stays up, and the entry text and focus are untouched.
        QVERIFY(m_run->main->isVisible());
        QCOMPARE(box(EntryBox)->text(), QStringLiteral("1101"));
        QCOMPARE(focusName(m_run->main.get()), EntryBox);
    }

    void clockShowsDateAndTime()
    {
        const QDateTime moment(QDate(2026, 12, 12), QTime(9, 5, 7));
        // FixedClock pins the moment the label is built from.
        FixedClock clock(moment);
        auto *label = child<QLabel>(m_run->main.get(), "Label8");
        // QTRY polls the label for up to 2500 ms, so the label may take some time before it shows
        // the pinned moment.
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), clock::dateTimeText(moment), 2500);
        // The ending shows that hours, minutes and seconds are each padded to two digits.
        QVERIFY(label->text().endsWith(QStringLiteral("09:05:07")));
    }

private:
    QLineEdit *box(QAnyStringView name) { return child<QLineEdit>(m_run->main.get(), name); }
    QPushButton *button(QAnyStringView name) { return child<QPushButton>(m_run->main.get(), name); }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
