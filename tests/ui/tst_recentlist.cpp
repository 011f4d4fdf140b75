// The ten most recent upgrades, the list window and the deletion it asks for.

#include "drivewindows.h"
#include "runningprogram.h"

#include "ui/main/mainwindow.h"
#include "ui/recent/recentlist.h"

#include <QLineEdit>
#include <QPushButton>

using namespace qivaro;

class TestRecentList : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_run = std::make_unique<RunningProgram>();
        m_run->start();
    }
    void cleanup() { m_run.reset(); }

    void eleventhUpgradeDropsTheOldest()
    {
        ui::RecentList list;
        for (int n = 1; n <= 11; ++n)
            list.add(QStringLiteral("old%1").arg(n), QStringLiteral("new%1").arg(n));
        QCOMPARE(list.recentOld(1), QStringLiteral(" old2"));
        QCOMPARE(list.recentNew(1), QStringLiteral(" new2"));
        QCOMPARE(list.recentOld(10), QStringLiteral(" old11"));
        QCOMPARE(list.recentNew(10), QStringLiteral(" new11"));
        list.reset();
        QCOMPARE(list.recentOld(1), ui::EMPTY_SLOT);
    }

    void listShowsConfirmedUpgradesOnly()
    {
        upgrade(QStringLiteral("110105491231002"), "Command1");
        upgrade(QStringLiteral("310101800101001"), "Command2");
        QWidget *list = openList();
        QCOMPARE(rows(list).first(), QStringLiteral(" 110105491231002| 11010519491231002x"));
        QCOMPARE(rows(list).at(1), QStringLiteral("空纪录|空纪录"));
        QCOMPARE(focusName(list), QStringLiteral("Command1"));
        QTest::mouseClick(child<QPushButton>(list, "Command1"), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QCOMPARE(focusName(m_run->main.get()), QStringLiteral("Text1"));
    }

    void openWindowKeepsItsBoxesUntilShownAgain()
    {
        QWidget *list = openList();
        upgrade(QStringLiteral("110105491231002"), "Command1");
        QCOMPARE(rows(list).first(), QStringLiteral("空纪录|空纪录"));
        QCOMPARE(openList(), list);
        QCOMPARE(rows(list).first(), QStringLiteral(" 110105491231002| 11010519491231002x"));
    }

    void clearingDisablesTheButtonUntilTheNextUpgrade()
    {
        upgrade(QStringLiteral("110105491231002"), "Command1");
        QWidget *list = openList();
        QTest::mouseClick(child<QPushButton>(list, "Command2"), Qt::LeftButton);
        QCOMPARE(rows(list), QStringList(10, QStringLiteral("空纪录|空纪录")));
        QVERIFY(!button("day")->isEnabled());
        QCOMPARE(focusName(list), QStringLiteral("Command2"));
        // An upgrade answered wrong still resets the list and enables the button.
        upgrade(QStringLiteral("310101800101001"), "Command2");
        QVERIFY(button("day")->isEnabled());
        QCOMPARE(rows(openList()), QStringList(10, QStringLiteral("空纪录|空纪录")));
    }

    void deletingTheHistory_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("file exists") << true;
        QTest::newRow("no file") << false;
    }
    void deletingTheHistory()
    {
        QFETCH(bool, withFile);
        upgrade(QStringLiteral("110105491231002"), "Command1");
        if (!withFile)
            QFile::remove(m_run->folder.filePath(QStringLiteral("升位纪录.txt")));
        QWidget *list = openList();
        QString askFocus;
        whenShown(QStringLiteral("ask"), [&](QWidget *ask) {
            askFocus = focusName(ask);
            QCOMPARE(ask->windowTitle(), QStringLiteral("文件位置: 当前目录\\升位纪录.TXT "));
            QTest::mouseClick(child<QPushButton>(ask, "Command1"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(list, "Command3"), Qt::LeftButton);
        QCOMPARE(askFocus, QStringLiteral("Command2"));
        QVERIFY(!m_run->folder.exists(QStringLiteral("升位纪录.txt")));
        QCOMPARE(rows(list), QStringList(10, QStringLiteral("空纪录|空纪录")));
        QVERIFY(!button("day")->isEnabled());
        QCOMPARE(focusName(list), QStringLiteral("Command1"));
    }

    void cancellingTheDeletionKeepsTheFile()
    {
        upgrade(QStringLiteral("110105491231002"), "Command1");
        QWidget *list = openList();
        whenShown(QStringLiteral("ask"), [](QWidget *ask) {
            QTest::mouseClick(child<QPushButton>(ask, "Command2"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(list, "Command3"), Qt::LeftButton);
        QVERIFY(m_run->folder.exists(QStringLiteral("升位纪录.txt")));
        QVERIFY(button("day")->isEnabled());
        QCOMPARE(focusName(list), QStringLiteral("Command1"));
    }

    void viewingTheHistory_data()
    {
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
        QTest::mouseClick(child<QPushButton>(openList(), "Command4"), Qt::LeftButton);
        QCOMPARE(viewer.paths, QStringList{m_run->folder.filePath(QStringLiteral("升位纪录.txt"))});
        QCOMPARE(m_run->messages.texts(), messages);
    }

    void closeBoxDestroysTheWindowAndTheNextShowingRecreatesIt()
    {
        upgrade(QStringLiteral("110105491231002"), "Command1");
        QPointer<QWidget> list = openList();
        list->close();
        QTRY_VERIFY(list.isNull());
        QWidget *again = openList();
        QCOMPARE(rows(again).first(), QStringLiteral(" 110105491231002| 11010519491231002x"));
    }

private:
    void upgrade(const QString &number, const char *answer)
    {
        drive::upgrade(m_run->main.get(), number, answer);
    }

    QWidget *openList() { return drive::openList(m_run->main.get()); }

    // Each row as "left|right".
    static QStringList rows(QWidget *list)
    {
        QStringList out;
        for (int k = 1; k <= 10; ++k) {
            const QByteArray left = "Text" + QByteArray::number(k);
            const QByteArray right = "Text" + QByteArray::number(21 - k);
            out << child<QLineEdit>(list, left.constData())->text() + QLatin1Char('|')
                    + child<QLineEdit>(list, right.constData())->text();
        }
        return out;
    }

    QPushButton *button(const char *name) { return child<QPushButton>(m_run->main.get(), name); }

    std::unique_ptr<RunningProgram> m_run;
};

QTEST_MAIN(TestRecentList)
#include "tst_recentlist.moc"
