// The road of one upgrade: the confirmation dialog, the record it writes and
// the result boxes it fills.

#include "drivewindows.h"
#include "programtest.h"

#include "common/codepage936.h"
#include "history/history.h"
#include "rules/regionlookup.h"
#include "ui/main/mainwindow.h"
#include "ui/recent/recentlist.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qivaro;

using drive::Correct;
using drive::Female;
using drive::Male;
using drive::Wrong;

class TestUpgrade : public ProgramTest {
    Q_OBJECT
private slots:
    // The callback runs while the dialog is showing, so it copies what it sees into locals and the
    // checks run after upgrade returns. Focus on Correct and its checked mark are read before the
    // Wrong answer is given.
    void dialogShowsTheOldNumbersDetails()
    {
        QStringList parts;
        QStringList shown;
        QColor sexColour;
        QString focus;
        bool correctMarked = false;
        QVERIFY(upgrade(Female, Wrong, [&](QWidget *jz) {
            for (const char *name : {"tt1", "tt2", "tt3"})
                parts << child<QLineEdit>(jz, name)->text();
            shown = drive::details(jz);
            sexColour = child<QLineEdit>(jz, "Text4")->palette().color(QPalette::Text);
            focus = focusName(jz);
            correctMarked = child<QRadioButton>(jz, drive::CorrectMark)->isChecked();
        }));
        // The 15-character old number splits 6/6/3: region, date, sequence.
        QCOMPARE(parts, (QStringList{"110105", "491231", "002"}));
        QCOMPARE(shown, (QStringList{"北京市 市辖区 朝阳区", "1949 年 12 月 31 日", "女"}));
        // The sex text for a woman is drawn in RGB(128, 0, 0).
        QCOMPARE(sexColour, QColor(128, 0, 0));
        QCOMPARE(focus, Correct);
        QVERIFY(correctMarked);
    }

    // With the shipped table, old numbers of regions abolished before 2002
    // read the region of their time.
    void dialogShowsTheRegionOfTheNumbersTime_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::newRow("昌平县, until 1999") << "110221500101001" << "北京市 县 昌平县";
        QTest::newRow("南川县 of 涪陵地区, until 1994") << "512323700101004" << "四川省 涪陵地区 南川县";
        QTest::newRow("长寿县 of 四川省重庆市, until 1997") << "510221700101004" << "四川省 重庆市 长寿县";
        // A code missing from the table still shows its first two levels, followed by an empty
        // third field after the trailing space.
        QTest::newRow("a code no source knows") << "110202700101003" << "北京市 县 ";
    }
    void dialogShowsTheRegionOfTheNumbersTime()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        // The table comes from the path compiled in as QIVARO_REGION_TABLE. It is copied into the
        // run folder under rules::RegionFileName.
        QFile shipped(QString::fromUtf8(QIVARO_REGION_TABLE));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        m_run->folder.write(rules::RegionFileName, shipped.readAll());
        QStringList shown;
        QVERIFY(upgrade(number, Wrong, [&](QWidget *jz) { shown = drive::details(jz); }));
        // value(0) gives an empty string if no details came back, so that case fails the
        // comparison instead of crashing.
        QCOMPARE(shown.value(0), address);
    }

    void confirmingRecordsAndFillsTheResultBoxes()
    {
        // Typed key by key, which moves focus to UpgradeButton; upgrade is then called with an
        // empty number.
        typeNumber(Female);
        QCOMPARE(focusName(m_run->main.get()), drive::UpgradeButton);
        QVERIFY(upgrade(QString(), Correct));
        // The new 18-character number 11010519491231002x is split 6/2/6/3/1 across the five boxes.
        QCOMPARE(resultBoxes(), (QStringList{"110105", "19", "491231", "002", "x"}));
        QCOMPARE(focusName(m_run->main.get()), drive::ClearButton);
        // The expected record uses clock::dateTimeText() read after the upgrade, so it must give
        // the same text that was written. The record is seven quoted CRLF lines in code page 936.
        const QString time = clock::dateTimeText();
        QCOMPARE(m_run->folder.read(history::UpgradeHistoryFile),
                 toCodePage936(QStringLiteral("\"时间：  %1\"\r\n"
                                              "\"旧身份证号：110105491231002\"\r\n"
                                              "\"新身份证号：11010519491231002x\"\r\n"
                                              "\"地址：  北京市 市辖区 朝阳区\"\r\n"
                                              "\"生日：  1949 年 12 月 31 日\"\r\n"
                                              "\"性别：  女\"\r\n"
                                              "\"------------------------------\"\r\n")
                                   .arg(time)));
    }

    void wrongLeavesEverythingAsItWas()
    {
        // A Wrong answer after a Correct one keeps the Male results and focus returns to EntryBox.
        QVERIFY(upgrade(Male, Correct));
        QVERIFY(upgrade(Female, Wrong));
        QCOMPARE(resultBoxes(), (QStringList{"310101", "19", "800101", "001", "8"}));
        QCOMPARE(focusName(m_run->main.get()), drive::EntryBox);
        // Seven CRLF line ends means one record, the Male one; the Wrong answer wrote nothing.
        QCOMPARE(m_run->folder.read(history::UpgradeHistoryFile).count("\r\n"), 7);
    }

    void focusMovesTheIndicator()
    {
        bool wrongMarked = false, correctMarked = false;
        // The marks follow focus. Tab from Correct checks WrongMark, and Backtab checks
        // CorrectMark again. If the window never becomes active, both flags stay false and the
        // test fails.
        QVERIFY(upgrade(Female, Wrong, [&](QWidget *jz) {
            // Focus events reach only the active window.
            if (!QTest::qWaitForWindowActive(jz))
                return;
            QTest::keyClick(jz->focusWidget(), Qt::Key_Tab);
            wrongMarked = child<QRadioButton>(jz, drive::WrongMark)->isChecked();
            QTest::keyClick(jz->focusWidget(), Qt::Key_Backtab);
            correctMarked = child<QRadioButton>(jz, drive::CorrectMark)->isChecked();
        }));
        QVERIFY(wrongMarked);
        QVERIFY(correctMarked);
    }

    // Two clicks in a row (a fast double click, a bouncing mouse switch): the
    // second reaches a dialog that has answered already and does nothing,
    // whichever button it hits. One answer, one record, one list entry.
    void theAnswerIsTakenOnce_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("apartMs"); // 0: both in one turn of the event loop
        QTest::addColumn<bool>("correct");
        QTest::newRow("正确 twice in one turn") << QString(Correct) << QString(Correct) << 0 << true;
        QTest::newRow("正确 twice 1 ms apart") << QString(Correct) << QString(Correct) << 1 << true;
        QTest::newRow("有误, then 正确 in the same turn") << QString(Wrong) << QString(Correct) << 0 << false;
        QTest::newRow("有误 twice 1 ms apart") << QString(Wrong) << QString(Wrong) << 1 << false;
    }
    void theAnswerIsTakenOnce()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, apartMs);
        QFETCH(bool, correct);
        QWidget *main = m_run->main.get();
        box(drive::EntryBox)->setText(Female);
        bool answered = false;
        // Set before the UpgradeButton click that opens the dialog.
        whenShown(QStringLiteral("jz"), [&](QWidget *jz) {
            QTest::mouseClick(child<QPushButton>(jz, first), Qt::LeftButton);
            // The second click comes apartMs milliseconds after the first; at 0 it arrives in the
            // same turn of the event loop.
            QTest::mouseClick(child<QPushButton>(jz, second), Qt::LeftButton, {}, QPoint(), apartMs);
            answered = true;
        });
        drive::click(main, drive::UpgradeButton);
        QVERIFY(answered);
        // After both clicks, no window named jz is visible.
        QVERIFY(!visibleWindow(QStringLiteral("jz")));

        // A Correct answer writes one seven-line record; a Wrong one leaves zero line ends.
        QCOMPARE(m_run->folder.read(history::UpgradeHistoryFile).count("\r\n"), correct ? 7 : 0);
        // QStringList(5) is five empty strings, meaning no result box was filled.
        QCOMPARE(resultBoxes(), (correct ? QStringList{"110105", "19", "491231", "002", "x"} : QStringList(5)));
        QCOMPARE(focusName(main), correct ? drive::ClearButton : drive::EntryBox);
        QWidget *list = drive::openList(main);
        // trimmed drops the list's leading space before the slot is compared.
        QCOMPARE(child<QLineEdit>(list, drive::FirstOldNumber)->text().trimmed(), correct ? Female : ui::EMPTY_SLOT);
    }

    // When the region file cannot be read, the dialog shows and records no
    // details rather than the previous number's.
    void unreadableRegionFileRecordsNoStaleDetails()
    {
        // A Male upgrade first gives the dialog earlier details that could be reused by mistake.
        // Removing the history afterwards leaves only the Female record to read.
        QVERIFY(upgrade(Male, Correct));
        QFile::remove(m_run->folder.filePath(history::UpgradeHistoryFile));
        QFile::remove(m_run->folder.filePath(rules::RegionFileName));
        // A directory with the region file's name makes it unreadable while a path with that name
        // still exists.
        QDir(m_run->folder.path()).mkdir(rules::RegionFileName);
        QStringList shown;
        QVERIFY(upgrade(Female, Correct, [&](QWidget *jz) { shown = drive::details(jz); }));
        QCOMPARE(shown, (QStringList{"", "", ""}));
        const QString record = fromCodePage936(m_run->folder.read(history::UpgradeHistoryFile));
        QVERIFY(record.contains(QStringLiteral("\"新身份证号：11010519491231002x\"")));
        // The address, birthday and sex lines are written with empty values.
        QVERIFY(record.contains(QStringLiteral("\"地址：  \"\r\n\"生日：  \"\r\n\"性别：  \"\r\n")));
        // The result boxes are still filled, since computing the new number does not need the
        // region file.
        QCOMPARE(resultBoxes(), (QStringList{"110105", "19", "491231", "002", "x"}));
    }

private:
    void typeNumber(const QString &number)
    {
        // Cleared first so the keystrokes do not add to an earlier entry.
        box(drive::EntryBox)->clear();
        QTest::keyClicks(box(drive::EntryBox), number);
    }

    [[nodiscard]] bool upgrade(const QString &number, drive::Control answer,
                               const std::function<void(QWidget *)> &inspect = {})
    {
        return drive::upgrade(m_run->main.get(), number, answer, inspect);
    }

    QStringList resultBoxes() { return drive::resultBoxes(m_run->main.get()); }

    // QAnyStringView takes both literal names and the drive:: name constants.
    QLineEdit *box(QAnyStringView name) { return child<QLineEdit>(m_run->main.get(), name); }
};

QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
