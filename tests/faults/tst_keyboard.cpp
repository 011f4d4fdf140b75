// The program driven by the keyboard as a user drives it: keys go to the
// active window, wherever the steps have put the focus; options chosen with
// the arrow keys move the focus on as a click does; text pasted into a box
// brings no line break with it, and so forges no line of a history record.

#include "drivewindows.h"
#include "runningprogram.h"

#include "common/codepage936.h"
#include "history/history.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWindow>

using namespace qivaro;

namespace {
// Types text as the keyboard does: into the window the window system has
// made active, which hands each key to its focused control. With no window
// active the keys go nowhere.
void typeIntoActiveWindow(const QString &text)
{
    QWindow *active = QGuiApplication::focusWindow();
    QVERIFY2(active, "no window is active");
    for (const QChar c : text)
        QTest::keyClick(active, c.toLatin1());
}

void pressInActiveWindow(Qt::Key key)
{
    QWindow *active = QGuiApplication::focusWindow();
    QVERIFY2(active, "no window is active");
    QTest::keyClick(active, key);
}

QLineEdit *box(QWidget *window, const char *name) { return child<QLineEdit>(window, name); }

// Replaces the text of a box by what the clipboard holds, as Ctrl+A, Ctrl+V do.
void pasteInto(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    box->paste();
}

// The option's neighbour chosen with an arrow key, the focus on the option first.
void arrowFrom(QWidget *window, const char *option, Qt::Key key)
{
    QVERIFY(QTest::qWaitForWindowActive(window)); // keys reach only the active window
    QRadioButton *from = child<QRadioButton>(window, option);
    from->setFocus();
    QCOMPARE(QApplication::focusWidget(), from);
    QTest::keyClick(from, key);
}
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_run = std::make_unique<RunningProgram>();
        m_run->start();
        QVERIFY(QTest::qWaitForWindowActive(m_run->main.get()));
    }
    void cleanup() { m_run.reset(); }

    // A window hides and the steps give the focus to a control of another
    // window: that window becomes the active one, so the next keys reach it.
    void keysFollowTheFocusIntoAnotherWindow_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("正确 in the confirmation dialog") << "jz Command1";
        QTest::newRow("有误 in the confirmation dialog") << "jz Command2";
        QTest::newRow("返回 in the query window") << "zxfrm Command4";
        QTest::newRow("取消 in the deletion question") << "ask Command2";
        QTest::newRow("返回 in the list") << "list Command1";
        QTest::newRow("取消 in the picture chooser") << "pic Command2";
    }
    void keysFollowTheFocusIntoAnotherWindow()
    {
        QFETCH(QString, leaving);
        QWidget *main = m_run->main.get();
        if (leaving.startsWith(u"jz")) {
            drive::upgrade(main, drive::Female, leaving.endsWith(u"Command1") ? "Command1" : "Command2");
        } else if (leaving.startsWith(u"zxfrm")) {
            drive::inQueryWindow(main, [](QWidget *) {});
        } else if (leaving.startsWith(u"pic")) {
            drive::click(drive::openChooser(main), "Command2");
        } else {
            QWidget *list = drive::openList(main);
            if (leaving.startsWith(u"ask")) {
                whenShown(QStringLiteral("ask"), [](QWidget *ask) { drive::click(ask, "Command2"); });
                drive::click(list, "Command3");
                QTRY_COMPARE(QGuiApplication::focusWindow(), list->windowHandle());
                QCOMPARE(focusName(list), QStringLiteral("Command1"));
                pressInActiveWindow(Qt::Key_Space); // 返回, by the keyboard
                QVERIFY(!list->isVisible());
            } else {
                drive::click(list, "Command1");
            }
        }
        QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
        if (leaving == u"jz Command1") {
            QCOMPARE(focusName(main), QStringLiteral("new"));
            pressInActiveWindow(Qt::Key_Space); // 刷新, by the keyboard
        }
        QCOMPARE(focusName(main), QStringLiteral("Text1"));
        box(main, "Text1")->clear();
        typeIntoActiveWindow(drive::Male);
        QCOMPARE(box(main, "Text1")->text(), drive::Male);
        QCOMPARE(focusName(main), QStringLiteral("up")); // the fifteenth digit moves on
    }

    // An option chosen with an arrow key runs its handler, which gives the
    // focus to Text1, as a click on it does: the digits typed next go there.
    void arrowKeyChoiceLeavesTheFocusWhereTheHandlerPutIt_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("通用, Left: 新号") << "Option3" << int(Qt::Key_Left) << "Option2" << 18;
        QTest::newRow("新号, Left: 旧号") << "Option2" << int(Qt::Key_Left) << "Option1" << 15;
        QTest::newRow("旧号, Right: 新号") << "Option1" << int(Qt::Key_Right) << "Option2" << 18;
        QTest::newRow("正确, Right: 有误") << "Option4" << int(Qt::Key_Right) << "Option5" << 18;
    }
    void arrowKeyChoiceLeavesTheFocusWhereTheHandlerPutIt()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        QFETCH(int, maxLength);
        drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            child<QRadioButton>(zxfrm, qPrintable(from))->setChecked(true);
            arrowFrom(zxfrm, qPrintable(from), Qt::Key(key));
            QVERIFY(child<QRadioButton>(zxfrm, qPrintable(chosen))->isChecked());
            QCOMPARE(focusName(zxfrm), QStringLiteral("Text1"));
            QCOMPARE(box(zxfrm, "Text1")->maxLength(), maxLength);
            if (chosen == u"Option5")
                QCOMPARE(drive::details(zxfrm), QStringList(3)); // 有误 empties them
            box(zxfrm, "Text1")->clear();
            typeIntoActiveWindow(QStringLiteral("1101"));
            QCOMPARE(box(zxfrm, "Text1")->text(), QStringLiteral("1101"));
        });
    }

    // At the end of a group an arrow key chooses nothing and moves nothing.
    void arrowKeyAtTheEndOfAGroupChangesNothing()
    {
        drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            arrowFrom(zxfrm, "Option3", Qt::Key_Right);
            QVERIFY(child<QRadioButton>(zxfrm, "Option3")->isChecked());
            QCOMPARE(focusName(zxfrm), QStringLiteral("Option3"));
        });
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
            pasteInto(box(m_run->main.get(), "Text1"), pasted);
            QCOMPARE(box(m_run->main.get(), "Text1")->text(), held);
            return;
        }
        drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            pasteInto(box(zxfrm, "Text1"), pasted);
            QCOMPARE(box(zxfrm, "Text1")->text(), held);
        });
    }

    // A number queried, then a text holding CR LF and a label pasted over it
    // and recorded by "下 一 条": the record keeps its own lines, and the
    // pasted label forges none.
    void pastedLineBreakForgesNoHistoryLine()
    {
        const QString forging = QStringLiteral("1101054\"\r\n\"地址：  伪造");
        drive::inQueryWindow(m_run->main.get(), [&](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            pasteInto(box(zxfrm, "Text1"), forging);
            drive::click(zxfrm, "Command2");
        });
        const QStringList lines = fromCodePage936(m_run->folder.read(history::QueryHistoryFile))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\"地址："))).size(), 1);
        QCOMPARE(lines.size(), 5); // 16 characters: the record holds no number line
        QCOMPARE(lines[1], QStringLiteral("\"地址：  北京市 市辖区 朝阳区\""));
    }

private:
    std::unique_ptr<RunningProgram> m_run;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
