// The program driven by the keyboard as a user drives it: keys go to the
// active window, wherever the steps have put the focus; options chosen with
// the arrow keys move the focus on as a click does; text pasted into a box
// brings no line break with it, and so forges no line of a history record.

#include "drivewindows.h"
#include "helperchecks.h"
#include "programtest.h"

#include "common/codepage936.h"
#include "history/history.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWindow>

using namespace qivaro;

namespace {
using drive::EntryBox;

// Types text as the keyboard does: into the window the window system has
// made active, which hands each key to its focused control. With no window
// active the keys go nowhere, and the test fails.
[[nodiscard]] bool typeIntoActiveWindow(const QString &text)
{
    QWindow *active = QGuiApplication::focusWindow();
    HELPER_VERIFY2(active, "no window is active");
    for (const QChar c : text)
        QTest::keyClick(active, c.toLatin1());
    return true;
}

[[nodiscard]] bool pressInActiveWindow(Qt::Key key)
{
    QWindow *active = QGuiApplication::focusWindow();
    HELPER_VERIFY2(active, "no window is active");
    QTest::keyClick(active, key);
    return true;
}

QLineEdit *entryBox(QWidget *window) { return child<QLineEdit>(window, EntryBox); }

// Replaces the text of a box by what the clipboard holds, as Ctrl+A, Ctrl+V do.
void pasteInto(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    box->paste();
}

// The option's neighbour chosen with an arrow key, the focus on the option first.
[[nodiscard]] bool arrowFrom(QWidget *window, QAnyStringView option, Qt::Key key)
{
    HELPER_VERIFY(QTest::qWaitForWindowActive(window)); // keys reach only the active window
    QRadioButton *from = child<QRadioButton>(window, option);
    from->setFocus();
    HELPER_COMPARE(QApplication::focusWidget(), from);
    QTest::keyClick(from, key);
    return true;
}

// The ways out of a window that hand the focus to a control of another one.
enum class Leaving {
    Correct,        // 正    确 in the confirmation dialog
    Wrong,          // 有    误 in the confirmation dialog
    QueryWindow,    // 返  回 in the query window
    CancelDeletion, // 取消 in the deletion question
    List,           // 返回 in the list
    Chooser         // 取消 in the picture chooser
};
} // namespace

class TestKeyboard : public ProgramTest {
    Q_OBJECT
private slots:
    void init()
    {
        ProgramTest::init();
        QVERIFY(QTest::qWaitForWindowActive(m_run->main.get()));
    }

    // A window hides and the steps give the focus to a control of another
    // window: that window becomes the active one, so the next keys reach it.
    void keysFollowTheFocusIntoAnotherWindow_data()
    {
        QTest::addColumn<Leaving>("leaving");
        QTest::newRow("正确 in the confirmation dialog") << Leaving::Correct;
        QTest::newRow("有误 in the confirmation dialog") << Leaving::Wrong;
        QTest::newRow("返回 in the query window") << Leaving::QueryWindow;
        QTest::newRow("取消 in the deletion question") << Leaving::CancelDeletion;
        QTest::newRow("返回 in the list") << Leaving::List;
        QTest::newRow("取消 in the picture chooser") << Leaving::Chooser;
    }
    void keysFollowTheFocusIntoAnotherWindow()
    {
        QFETCH(Leaving, leaving);
        QWidget *main = m_run->main.get();
        switch (leaving) {
        case Leaving::Correct:
        case Leaving::Wrong:
            QVERIFY(drive::upgrade(main, drive::Female,
                                   leaving == Leaving::Correct ? drive::Correct : drive::Wrong));
            break;
        case Leaving::QueryWindow:
            QVERIFY(drive::inQueryWindow(main, [](QWidget *) {}));
            break;
        case Leaving::Chooser:
            drive::click(drive::openChooser(main), drive::LeaveChooser);
            break;
        case Leaving::CancelDeletion: {
            QWidget *list = drive::openList(main);
            whenShown(QStringLiteral("ask"),
                      [](QWidget *ask) { drive::click(ask, drive::CancelDeletion); });
            drive::click(list, drive::DeleteUpgrades);
            QTRY_COMPARE(QGuiApplication::focusWindow(), list->windowHandle());
            QCOMPARE(focusName(list), drive::LeaveList);
            QVERIFY(pressInActiveWindow(Qt::Key_Space)); // 返回, by the keyboard
            QVERIFY(!list->isVisible());
            break;
        }
        case Leaving::List:
            drive::click(drive::openList(main), drive::LeaveList);
            break;
        }
        QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
        if (leaving == Leaving::Correct) {
            QCOMPARE(focusName(main), drive::ClearButton);
            QVERIFY(pressInActiveWindow(Qt::Key_Space)); // 刷新, by the keyboard
        }
        QCOMPARE(focusName(main), EntryBox);
        entryBox(main)->clear();
        QVERIFY(typeIntoActiveWindow(drive::Male));
        QCOMPARE(entryBox(main)->text(), drive::Male);
        QCOMPARE(focusName(main), drive::UpgradeButton); // the fifteenth digit moves on
    }

    // An option chosen with an arrow key runs its handler, which gives the
    // focus to Text1, as a click on it does: the digits typed next go there.
    void arrowKeyChoiceLeavesTheFocusWhereTheHandlerPutIt_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("maxLength");
        const QString oldMode = drive::OldMode, newMode = drive::NewMode, general = drive::GeneralMode;
        const QString correct = drive::MarkedCorrect, wrong = drive::MarkedWrong;
        QTest::newRow("通用, Left: 新号") << general << int(Qt::Key_Left) << newMode << 18;
        QTest::newRow("新号, Left: 旧号") << newMode << int(Qt::Key_Left) << oldMode << 15;
        QTest::newRow("旧号, Right: 新号") << oldMode << int(Qt::Key_Right) << newMode << 18;
        QTest::newRow("正确, Right: 有误") << correct << int(Qt::Key_Right) << wrong << 18;
    }
    void arrowKeyChoiceLeavesTheFocusWhereTheHandlerPutIt()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        QFETCH(int, maxLength);
        QVERIFY(drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            child<QRadioButton>(zxfrm, from)->setChecked(true);
            QVERIFY(arrowFrom(zxfrm, from, Qt::Key(key)));
            QVERIFY(child<QRadioButton>(zxfrm, chosen)->isChecked());
            QCOMPARE(focusName(zxfrm), EntryBox);
            QCOMPARE(entryBox(zxfrm)->maxLength(), maxLength);
            if (chosen == drive::MarkedWrong)
                QCOMPARE(drive::details(zxfrm), QStringList(3)); // 有误 empties them
            entryBox(zxfrm)->clear();
            QVERIFY(typeIntoActiveWindow(QStringLiteral("1101")));
            QCOMPARE(entryBox(zxfrm)->text(), QStringLiteral("1101"));
        }));
    }

    // At the end of a group an arrow key chooses nothing and moves nothing.
    void arrowKeyAtTheEndOfAGroupChangesNothing()
    {
        QVERIFY(drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            QVERIFY(arrowFrom(zxfrm, drive::GeneralMode, Qt::Key_Right));
            QVERIFY(child<QRadioButton>(zxfrm, drive::GeneralMode)->isChecked());
            QCOMPARE(focusName(zxfrm), drive::GeneralMode);
        }));
    }

    // Single-line boxes never hold a line break: a paste leaves CR and LF out.
    void pastedLineBreaksNeverReachABox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("held");
        QTest::newRow("main window, CR LF") << "main" << "1101054912\r\n" << "1101054912";
        QTest::newRow("query window, CR LF") << "zxfrm" << "110105\r\n491231002" << drive::Female;
        QTest::newRow("query window, CR and LF alone")
            << "zxfrm" << "\r1101051949\n123100" << "1101051949123100";
    }
    void pastedLineBreaksNeverReachABox()
    {
        QFETCH(QString, window);
        QFETCH(QString, pasted);
        QFETCH(QString, held);
        if (window == u"main") {
            pasteInto(entryBox(m_run->main.get()), pasted);
            QCOMPARE(entryBox(m_run->main.get())->text(), held);
            return;
        }
        QVERIFY(drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            pasteInto(entryBox(zxfrm), pasted);
            QCOMPARE(entryBox(zxfrm)->text(), held);
        }));
    }

    // A number queried, then a text holding CR LF and a label pasted over it
    // and recorded by "下 一 条": the record keeps its own lines, and the
    // pasted label forges none.
    void pastedLineBreakForgesNoHistoryLine()
    {
        const QString forging = QStringLiteral("1101054\"\r\n\"地址：  伪造");
        QVERIFY(drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            pasteInto(entryBox(zxfrm), forging);
            drive::click(zxfrm, drive::Next);
        }));
        const QStringList lines = fromCodePage936(m_run->folder.read(history::QueryHistoryFile))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\"地址："))).size(), 1);
        QCOMPARE(lines.size(), 5); // 16 characters: the record holds no number line
        QCOMPARE(lines[1], QStringLiteral("\"地址：  北京市 市辖区 朝阳区\""));
    }

};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
