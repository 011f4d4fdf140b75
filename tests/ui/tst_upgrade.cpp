// The road of one upgrade: the confirmation dialog, the record it writes and
// the result boxes it fills.

#include "drivewindows.h"
#include "runningprogram.h"

#include "common/codepage936.h"
#include "ui/main/mainwindow.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qivaro;

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_run = std::make_unique<RunningProgram>();
        m_run->start();
    }
    void cleanup() { m_run.reset(); }

    void dialogShowsTheOldNumbersDetails()
    {
        QStringList seen;
        QColor sexColour;
        upgrade(QStringLiteral("110105491231002"), "Command2", [&](QWidget *jz) {
            for (const char *name : {"tt1", "tt2", "tt3", "Text3", "Text4"})
                seen << child<QLineEdit>(jz, name)->text();
            seen << child<QPlainTextEdit>(jz, "Text2")->toPlainText();
            sexColour = child<QLineEdit>(jz, "Text4")->palette().color(QPalette::Text);
            seen << focusName(jz);
            seen << QString::number(child<QRadioButton>(jz, "Option1")->isChecked());
        });
        QCOMPARE(seen, (QStringList{"110105", "491231", "002", "1949 年 12 月 31 日", "女",
                                    "北京市 市辖区 朝阳区", "Command1", "1"}));
        QCOMPARE(sexColour, QColor(128, 0, 0));
    }

    void confirmingRecordsAndFillsTheResultBoxes()
    {
        typeNumber(QStringLiteral("110105491231002"));
        QCOMPARE(focusName(m_run->main.get()), QStringLiteral("up"));
        upgrade(QString(), "Command1");
        QCOMPARE(resultBoxes(), (QStringList{"110105", "19", "491231", "002", "x"}));
        QCOMPARE(focusName(m_run->main.get()), QStringLiteral("new"));
        const QString time = clock::dateTimeText();
        QCOMPARE(m_run->folder.read(QStringLiteral("升位纪录.txt")),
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
        upgrade(QStringLiteral("310101800101001"), "Command1");
        upgrade(QStringLiteral("110105491231002"), "Command2");
        QCOMPARE(resultBoxes(), (QStringList{"310101", "19", "800101", "001", "8"}));
        QCOMPARE(focusName(m_run->main.get()), QStringLiteral("Text1"));
        QCOMPARE(m_run->folder.read(QStringLiteral("升位纪录.txt")).count("\r\n"), 7);
    }

    void focusMovesTheIndicator()
    {
        bool wrongMarked = false, correctMarked = false;
        upgrade(QStringLiteral("110105491231002"), "Command2", [&](QWidget *jz) {
            // Focus events reach only the active window.
            if (!QTest::qWaitForWindowActive(jz))
                return;
            QTest::keyClick(jz->focusWidget(), Qt::Key_Tab);
            wrongMarked = child<QRadioButton>(jz, "Option2")->isChecked();
            QTest::keyClick(jz->focusWidget(), Qt::Key_Backtab);
            correctMarked = child<QRadioButton>(jz, "Option1")->isChecked();
        });
        QVERIFY(wrongMarked);
        QVERIFY(correctMarked);
    }

    // When the region file cannot be read, the dialog shows and records no
    // details rather than the previous number's.
    void unreadableRegionFileRecordsNoStaleDetails()
    {
        upgrade(QStringLiteral("310101800101001"), "Command1");
        QFile::remove(m_run->folder.filePath(QStringLiteral("升位纪录.txt")));
        QFile::remove(m_run->folder.filePath(QStringLiteral("地址代码库.dat")));
        QDir(m_run->folder.path()).mkdir(QStringLiteral("地址代码库.dat"));
        QStringList shown;
        upgrade(QStringLiteral("110105491231002"), "Command1",
                [&](QWidget *jz) { shown = drive::details(jz); });
        QCOMPARE(shown, (QStringList{"", "", ""}));
        const QString record = fromCodePage936(m_run->folder.read(QStringLiteral("升位纪录.txt")));
        QVERIFY(record.contains(QStringLiteral("\"新身份证号：11010519491231002x\"")));
        QVERIFY(record.contains(QStringLiteral("\"地址：  \"\r\n\"生日：  \"\r\n\"性别：  \"\r\n")));
        QCOMPARE(resultBoxes(), (QStringList{"110105", "19", "491231", "002", "x"}));
    }

private:
    void typeNumber(const QString &number)
    {
        box("Text1")->clear();
        QTest::keyClicks(box("Text1"), number);
    }

    void upgrade(const QString &number, const char *answer,
                 const std::function<void(QWidget *)> &inspect = {})
    {
        drive::upgrade(m_run->main.get(), number, answer, inspect);
    }

    QStringList resultBoxes() { return drive::resultBoxes(m_run->main.get()); }

    QLineEdit *box(const char *name) { return child<QLineEdit>(m_run->main.get(), name); }

    std::unique_ptr<RunningProgram> m_run;
};

QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
