// The ten most recent upgrades, the list window and the deletion it asks for.

#include "drivewindows.h"
#include "programtest.h"

#include "history/history.h"
#include "ui/main/mainwindow.h"
#include "ui/recent/recentlist.h"

#include <QLineEdit>
#include <QPushButton>

using namespace qivaro;

using drive::Correct;
using drive::Female;
using drive::Male;
using drive::Wrong;

namespace {
// Row expected after one Correct upgrade of the Female number: the old number on the left and the
// new one on the right, each shown with a leading space (as recentOld shows " old2").
const QString FemaleRow = QStringLiteral(" 110105491231002| 11010519491231002x");
// An unused slot shows "空纪录" in both of its boxes.
const QString EmptyRow = QStringLiteral("空纪录|空纪录");
} // namespace

class TestRecentList : public ProgramTest {
    Q_OBJECT
private slots:
    // Eleven adds go into ten slots, so the first pair falls out. Slot 1 then holds the second add
    // and slot 10 holds the eleventh. Slots count from 1, and recentOld/recentNew give the stored
    // text with a leading space.
    void eleventhUpgradeDropsTheOldest()
    {
        ui::RecentList list;
        for (int n = 1; n <= 11; ++n)
            list.add(QStringLiteral("old%1").arg(n), QStringLiteral("new%1").arg(n));
        QCOMPARE(list.recentOld(1), QStringLiteral(" old2"));
        QCOMPARE(list.recentNew(1), QStringLiteral(" new2"));
        QCOMPARE(list.recentOld(10), QStringLiteral(" old11"));
        QCOMPARE(list.recentNew(10), QStringLiteral(" new11"));
        // reset returns every slot to EMPTY_SLOT.
        list.reset();
        QCOMPARE(list.recentOld(1), ui::EMPTY_SLOT);
    }

    void listShowsConfirmedUpgradesOnly()
    {
        // Only a Correct answer enters the list: the Male upgrade answered Wrong leaves row 2
        // empty.
        QVERIFY(upgrade(Female, Correct));
        QVERIFY(upgrade(Male, Wrong));
        QWidget *list = openList();
        QCOMPARE(rows(list).first(), FemaleRow);
        QCOMPARE(rows(list).at(1), EmptyRow);
        // The window opens with focus on LeaveList. Leaving hides it and gives focus back to the
        // main window's entry box.
        QCOMPARE(focusName(list), drive::LeaveList);
        drive::click(list, drive::LeaveList);
        QVERIFY(!list->isVisible());
        QCOMPARE(focusName(m_run->main.get()), drive::EntryBox);
    }

    // Rows are filled when the window is shown, not when an upgrade happens. A window that is
    // already open keeps its empty rows until openList shows it again, and openList then returns
    // the same widget.
    void openWindowKeepsItsBoxesUntilShownAgain()
    {
        QWidget *list = openList();
        QVERIFY(upgrade(Female, Correct));
        QCOMPARE(rows(list).first(), EmptyRow);
        QCOMPARE(openList(), list);
        QCOMPARE(rows(list).first(), FemaleRow);
    }

    void clearingDisablesTheButtonUntilTheNextUpgrade()
    {
        QVERIFY(upgrade(Female, Correct));
        QWidget *list = openList();
        // ClearList empties all ten rows, disables the main window's recent-list button and leaves
        // focus on ClearList itself.
        drive::click(list, drive::ClearList);
        QCOMPARE(rows(list), QStringList(10, EmptyRow));
        QVERIFY(!recentListButton()->isEnabled());
        QCOMPARE(focusName(list), drive::ClearList);
        // An upgrade answered wrong still resets the list and enables the button.
        QVERIFY(upgrade(Male, Wrong));
        QVERIFY(recentListButton()->isEnabled());
        // The rows stay empty because a Wrong answer adds no entry.
        QCOMPARE(rows(openList()), QStringList(10, EmptyRow));
    }

    // Runs once with the history file present and once after removing it; deleting must end the
    // same way in both cases.
    void deletingTheHistory_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("file exists") << true;
        QTest::newRow("no file") << false;
    }
    void deletingTheHistory()
    {
        QFETCH(bool, withFile);
        QVERIFY(upgrade(Female, Correct));
        if (!withFile)
            QFile::remove(m_run->folder.filePath(history::UpgradeHistoryFile));
        QWidget *list = openList();
        QString askFocus, askTitle;
        whenShown(QStringLiteral("ask"), [&](QWidget *ask) {
            askFocus = focusName(ask);
            askTitle = ask->windowTitle();
            drive::click(ask, drive::ConfirmDeletion);
        });
        drive::click(list, drive::DeleteUpgrades);
        // The ask window opens with focus on CancelDeletion, and its title gives the history
        // file's location.
        QCOMPARE(askFocus, drive::CancelDeletion);
        QCOMPARE(askTitle, QStringLiteral("文件位置: 当前目录\\升位纪录.TXT "));
        // Confirming removes the file, empties the rows, disables the main button and puts focus
        // back on LeaveList.
        QVERIFY(!m_run->folder.exists(history::UpgradeHistoryFile));
        QCOMPARE(rows(list), QStringList(10, EmptyRow));
        QVERIFY(!recentListButton()->isEnabled());
        QCOMPARE(focusName(list), drive::LeaveList);
    }

    void cancellingTheDeletionKeepsTheFile()
    {
        QVERIFY(upgrade(Female, Correct));
        QWidget *list = openList();
        // Cancelling leaves the file, the enabled button and the LeaveList focus as they were.
        whenShown(QStringLiteral("ask"), [](QWidget *ask) { drive::click(ask, drive::CancelDeletion); });
        drive::click(list, drive::DeleteUpgrades);
        QVERIFY(m_run->folder.exists(history::UpgradeHistoryFile));
        QVERIFY(recentListButton()->isEnabled());
        QCOMPARE(focusName(list), drive::LeaveList);
    }

    void viewingTheHistory_data()
    {
        // viewerStarts decides whether launching the viewer succeeds. A failed launch shows
        // exactly one message with this text; a successful launch shows none.
        QTest::addColumn<bool>("viewerStarts");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("viewer starts") << true << QStringList();
        QTest::newRow("no viewer") << false
            << QStringList{QStringLiteral("不能定位 C:\\WINDOWS\\NOTEPAD.EXE \r解决办法：\r"
                                          "找到 WINDOWS 自带记事本，拷贝到 C:\\WINDOWS")};
    }
    void viewingTheHistory()
    {
        QFETCH(bool, viewerStarts);
        QFETCH(QStringList, messages);
        ViewerScript viewer(viewerStarts);
        drive::click(openList(), drive::ViewUpgrades);
        // In both cases the viewer is asked for exactly one path, the history file in the run
        // folder.
        QCOMPARE(viewer.paths, QStringList{m_run->folder.filePath(history::UpgradeHistoryFile)});
        QCOMPARE(m_run->messages.texts(), messages);
    }

    void closeBoxDestroysTheWindowAndTheNextShowingRecreatesIt()
    {
        QVERIFY(upgrade(Female, Correct));
        // QPointer turns null once the closed window is deleted. The deletion happens later in the
        // event loop, so QTRY_VERIFY keeps polling for it.
        QPointer<QWidget> list = openList();
        list->close();
        QTRY_VERIFY(list.isNull());
        QWidget *again = openList();
        // The recreated window still shows the Female entry, so the list's content outlives the
        // window.
        QCOMPARE(rows(again).first(), FemaleRow);
    }

private:
    // Returns drive::upgrade's result. [[nodiscard]] makes ignoring that result a compiler
    // warning, which is why every caller wraps it in QVERIFY.
    [[nodiscard]] bool upgrade(const QString &number, drive::Control answer)
    {
        return drive::upgrade(m_run->main.get(), number, answer);
    }

    QWidget *openList() { return drive::openList(m_run->main.get()); }

    // Each row as "left|right".
    static QStringList rows(QWidget *list)
    {
        QStringList out;
        // Row k pairs box Text k with box Text(21-k): row 1 is Text1|Text20 and row 10 is
        // Text10|Text11. The left column runs Text1..Text10 and the right column runs
        // Text20..Text11.
        for (int k = 1; k <= 10; ++k) {
            const QByteArray left = "Text" + QByteArray::number(k);
            const QByteArray right = "Text" + QByteArray::number(21 - k);
            out << child<QLineEdit>(list, left.constData())->text() + QLatin1Char('|')
                    + child<QLineEdit>(list, right.constData())->text();
        }
        return out;
    }

    QPushButton *recentListButton()
    {
        // Looked up by name in the main window each time, so the result reflects the button's
        // current state.
        return child<QPushButton>(m_run->main.get(), drive::RecentListButton);
    }
};

QTEST_MAIN(TestRecentList)
#include "tst_recentlist.moc"
