// The main window on its own: start-up, typing, validation, clear, quit, clock.

#include "guitest.h"
#include "regiontable.h"
#include "workfolder.h"

#include "app/validationmessages.h"
#include "ui/main/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qivaro;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = std::make_unique<WorkFolder>();
        m_folder->write(QStringLiteral("地址代码库.dat"), sampleRegionTable());
        m_messages = std::make_unique<MessageScript>();
        m_main = std::make_unique<ui::MainWindow>();
        m_main->startUp();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    void cleanup()
    {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void startsEmptyWithResultBoxesDisabled()
    {
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Qivaro"));
        QCOMPARE(m_main->size(), QSize(212, 241));
        QCOMPARE(focusName(m_main.get()), QStringLiteral("Text1"));
        for (const char *name : {"Text2", "Text3", "Text4", "Text5", "Text6"}) {
            QVERIFY(!box(name)->isEnabled());
            QVERIFY(box(name)->text().isEmpty());
        }
        QVERIFY(button("day")->isEnabled());
        QVERIFY(m_folder->exists(QStringLiteral("配置文件/软件环境设置.dat")));
    }

    void fifteenthDigitMovesFocusToUpgrade_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        QTest::newRow("fifteenth digit") << "11010549123100" << "2" << "up";
        QTest::newRow("letter in box") << "1101054912310a" << "2" << "Text1";
        QTest::newRow("fourteenth digit") << "1101054912310" << "0" << "Text1";
        QTest::newRow("letter typed") << "11010549123100" << "a" << "Text1";
    }
    void fifteenthDigitMovesFocusToUpgrade()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        QTest::keyClicks(box("Text1"), before);
        QTest::keyClicks(box("Text1"), typed);
        QCOMPARE(focusName(m_main.get()), focus);
        // The key itself is always entered.
        QCOMPARE(box("Text1")->text(), before + typed);
    }

    void invalidNumbersShowOneMessage_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("boxesEnabled");
        QTest::newRow("empty") << "" << app::Need15Message << false;
        QTest::newRow("letter before the end") << "11010549123100a" << app::NonDigitMessage << false;
        QTest::newRow("colon") << "1101:5491231002" << app::NonDigitMessage << false;
        QTest::newRow("short") << "11010549123" << app::Need15Message << false;
        QTest::newRow("month 13") << "110105491331002" << app::BirthdayMessage << true;
        QTest::newRow("day 00") << "110105491200002" << app::BirthdayMessage << true;
    }
    void invalidNumbersShowOneMessage()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(bool, boxesEnabled);
        box("Text1")->setText(number);
        QTest::mouseClick(button("up"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{message});
        const app::MessageRequest &shown = m_messages->shown.first();
        QCOMPARE(shown.title, app::ApplicationTitle);
        QCOMPARE(int(shown.icon), int(app::MessageIcon::None));
        QCOMPARE(focusName(m_main.get()), QStringLiteral("Text1"));
        QCOMPARE(box("Text2")->isEnabled(), boxesEnabled);
        QVERIFY(!visibleWindow(QStringLiteral("jz")));
    }

    void clearEmptiesAndDisablesTheBoxes()
    {
        box("Text1")->setText(QStringLiteral("110105491331002"));
        QTest::mouseClick(button("up"), Qt::LeftButton); // enables the result boxes
        QTest::mouseClick(button("new"), Qt::LeftButton);
        QVERIFY(box("Text1")->text().isEmpty());
        QVERIFY(!box("Text2")->isEnabled());
        QCOMPARE(focusName(m_main.get()), QStringLiteral("Text1"));
    }

    void quitAsksAndNoKeepsEverything()
    {
        box("Text1")->setText(QStringLiteral("1101"));
        m_messages->answers = {app::MessageAnswer::No};
        QTest::mouseClick(button("quit"), Qt::LeftButton);
        QCOMPARE(m_messages->shown.size(), 1);
        const app::MessageRequest &asked = m_messages->shown.first();
        QCOMPARE(asked.text, QStringLiteral("确认要退出Qivaro吗？"));
        QCOMPARE(asked.title, app::ApplicationTitle);
        QCOMPARE(int(asked.buttons), int(app::MessageButtons::YesNo));
        QCOMPARE(int(asked.icon), int(app::MessageIcon::Question));
        QVERIFY(m_main->isVisible());
        QCOMPARE(box("Text1")->text(), QStringLiteral("1101"));
        QCOMPARE(focusName(m_main.get()), QStringLiteral("Text1"));
    }

    void clockShowsDateAndTime()
    {
        const QDateTime moment(QDate(2026, 12, 12), QTime(9, 5, 7));
        FixedClock clock(moment);
        auto *label = child<QLabel>(m_main.get(), "Label8");
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), clock::dateTimeText(moment), 2500);
        QVERIFY(label->text().endsWith(QStringLiteral("09:05:07")));
    }

private:
    QLineEdit *box(const char *name) { return child<QLineEdit>(m_main.get(), name); }
    QPushButton *button(const char *name) { return child<QPushButton>(m_main.get(), name); }

    std::unique_ptr<WorkFolder> m_folder;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<ui::MainWindow> m_main;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
