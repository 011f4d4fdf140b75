// The program with files that are damaged or in the way: a region code file
// cut short or taken by a folder, history files whose names a folder has
// taken, a settings file whose value is broken. Each run goes on, and no
// record pairs one number with another number's details.

#include "drivewindows.h"
#include "programtest.h"
#include "regiontablefixture.h"

#include "common/codepage936.h"
#include "common/gb18030.h"
#include "history/history.h"
#include "rules/regionlookup.h"
#include "settings/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtEndian>

using namespace qivaro;

namespace {
// A table whose Beijing records stand at record 1753, where the search looks
// first.
QByteArray tableWithBeijingFirstLooked()
{
    return fixture::table({fixture::record(QStringLiteral("110000 北京市")),
                           fixture::record(QStringLiteral("110100 市辖区")),
                           fixture::record(QStringLiteral("110105 朝阳区"))});
}

// The lines of the last record in a history file.
QStringList lastRecord(const QByteArray &file)
{
    QStringList lines = fromCodePage936(file).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const qsizetype start = lines.lastIndexOf(QStringLiteral("\"------------------------------\""),
                                              lines.size() - 2);
    return lines.mid(start + 1);
}

QString quoted(const QString &text) { return u'"' + text + u'"'; }
} // namespace

using drive::Correct;

class TestDamagedFiles : public ProgramTest {
    Q_OBJECT
private slots:
    // After a number decoded from a good table, the table is cut short: the
    // next number shows and records what is left of its own address, with its
    // own birthday and sex.
    void regionFileCutShort_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("address");
        const QByteArray beijing = tableWithBeijingFirstLooked();
        QTest::newRow("empty") << QByteArray() << rules::RegionNotFound;
        QTest::newRow("cut in the province record")
            << beijing.left(1752 * 128 + 10) << rules::RegionNotFound;
        QTest::newRow("cut in the county record") << beijing.left(1754 * 128 + 10)
                                                  << QStringLiteral("北京市 市辖区 ");
    }
    void regionFileCutShort()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, address);
        QWidget *main = m_run->main.get();
        const QStringList female{address, drive::Birthday1949, QStringLiteral("女")};

        QVERIFY(drive::upgrade(main, drive::Male, Correct));
        m_run->folder.write(rules::RegionFileName, table);
        QStringList shown;
        QVERIFY(drive::upgrade(main, drive::Female, Correct,
                               [&](QWidget *jz) { shown = drive::details(jz); }));
        QCOMPARE(shown, female);
        QCOMPARE(lastRecord(m_run->folder.read(history::UpgradeHistoryFile)).mid(1),
                 (QStringList{quoted("旧身份证号：" + drive::Female), quoted("新身份证号：" + drive::FemaleNew),
                              quoted("地址：  " + address), quoted("生日：  " + drive::Birthday1949),
                              quoted("性别：  女"), quoted(QString(30, u'-'))}));

        m_run->folder.write(rules::RegionFileName, fixture::sampleTable());
        QVERIFY(drive::inQueryWindow(main, [&](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Male);
            m_run->folder.write(rules::RegionFileName, table);
            drive::query(zxfrm, drive::Female);
            QCOMPARE(drive::details(zxfrm), female);
            drive::click(zxfrm, drive::Next);
        }));
        QCOMPARE(lastRecord(m_run->folder.read(history::QueryHistoryFile)).mid(1),
                 (QStringList{quoted("旧身份证号：" + drive::Female), quoted("地址：  " + address),
                              quoted("生日：  " + drive::Birthday1949), quoted("性别：  女"),
                              quoted(QString(30, u'-'))}));
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // A folder in place of the region code file reads as a failed lookup:
    // the next number goes without details in both windows, never with the
    // last number's, and the folder stays as it is.
    void regionFileIsAFolder()
    {
        QWidget *main = m_run->main.get();
        const auto replaceRegionFileByAFolder = [this] {
            QVERIFY(QFile::remove(m_run->folder.filePath(rules::RegionFileName)));
            QVERIFY(QDir(m_run->folder.path()).mkdir(rules::RegionFileName));
        };
        QVERIFY(drive::inQueryWindow(main, [&](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Male);
            replaceRegionFileByAFolder();
            drive::query(zxfrm, drive::Female);
            QCOMPARE(drive::details(zxfrm), QStringList(3));
            drive::click(zxfrm, drive::Next);
        }));
        QVERIFY(!m_run->folder.exists(history::QueryHistoryFile));

        QVERIFY(QDir(m_run->folder.path()).rmdir(rules::RegionFileName));
        m_run->folder.write(rules::RegionFileName, fixture::sampleTable());
        QVERIFY(drive::upgrade(main, drive::Male, Correct));
        replaceRegionFileByAFolder();
        QStringList shown;
        QVERIFY(drive::upgrade(main, drive::Female, Correct,
                               [&](QWidget *jz) { shown = drive::details(jz); }));
        QCOMPARE(shown, QStringList(3));
        QCOMPARE(lastRecord(m_run->folder.read(history::UpgradeHistoryFile)).mid(1),
                 (QStringList{quoted("旧身份证号：" + drive::Female), quoted("新身份证号：" + drive::FemaleNew),
                              quoted("地址：  "), quoted("生日：  "), quoted("性别：  "),
                              quoted(QString(30, u'-'))}));
        QVERIFY(QFileInfo(m_run->folder.filePath(rules::RegionFileName)).isDir());
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // Folders hold the history files' names: confirming and recording go on
    // without a word, deleting fails quietly, and the folders stay.
    void historyFilesTakenByFolders()
    {
        QWidget *main = m_run->main.get();
        for (const QString &name : {history::UpgradeHistoryFile, history::QueryHistoryFile})
            QVERIFY(QDir(m_run->folder.path()).mkdir(name));

        QVERIFY(drive::upgrade(main, drive::Female, Correct));
        QCOMPARE(drive::resultBoxes(main), (QStringList{"110105", "19", "491231", "002", "x"}));
        QCOMPARE(focusName(main), drive::ClearButton);
        QWidget *list = drive::openList(main);
        QCOMPARE(child<QLineEdit>(list, drive::FirstOldNumber)->text(), u' ' + drive::Female);
        whenShown(QStringLiteral("ask"), [](QWidget *ask) { drive::click(ask, drive::ConfirmDeletion); });
        drive::click(list, drive::DeleteUpgrades);
        QCOMPARE(child<QLineEdit>(list, drive::FirstOldNumber)->text(), QStringLiteral("空纪录"));
        QVERIFY(!child<QPushButton>(main, drive::RecentListButton)->isEnabled());
        drive::click(list, drive::LeaveList);

        m_run->messages.answers = {ui::MessageAnswer::Yes};
        QVERIFY(drive::inQueryWindow(main, [](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            drive::click(zxfrm, drive::Next);
            QCOMPARE(child<QLineEdit>(zxfrm, drive::EntryBox)->text(), QString());
            drive::query(zxfrm, drive::Female);
            drive::click(zxfrm, drive::DeleteQueries); // answered Yes; the deletion fails
            QCOMPARE(child<QLineEdit>(zxfrm, drive::EntryBox)->text(), drive::Female);
            QCOMPARE(drive::details(zxfrm), (QStringList{drive::Beijing, drive::Birthday1949, "女"}));
        }));
        QCOMPARE(m_run->messages.texts(), QStringList{QStringLiteral("确实要删除 查询记录.TXT 吗？")});
        for (const QString &name : {history::UpgradeHistoryFile, history::QueryHistoryFile})
            QVERIFY(QFileInfo(m_run->folder.filePath(name)).isDir());
    }

    // A broken value gives no picture; the next choice is stored over it,
    // the bytes before it kept, and comes back at the next start.
    void brokenSettingsValueIsMendedByTheNextChoice_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head(63, 'H');
        QTest::newRow("count 65535 past the end") << head + QByteArray("\x08\x00\xff\xff" "/a.bmp", 10);
        QTest::newRow("header cut after three bytes") << head + QByteArray("\x08\x00\x06", 3);
        QTest::newRow("cut before the value") << head.left(20);
    }
    void brokenSettingsValueIsMendedByTheNextChoice()
    {
        QFETCH(QByteArray, bytes);
        const QString picture = m_run->folder.filePath(QStringLiteral("a.bmp"));
        drive::writePicture(picture);
        m_run->folder.write(settings::SettingsFile, bytes);
        m_run->start();
        QWidget *main = m_run->main.get();
        QVERIFY(!drive::showsPicture(main));

        QWidget *pic = drive::openChooser(main);
        drive::chooseFile(pic, QStringLiteral("a.bmp"));
        drive::click(pic, drive::ApplyPicture);
        QVERIFY(drive::showsPicture(main));
        const QByteArray stored = m_run->folder.read(settings::SettingsFile);
        QCOMPARE(stored.left(bytes.size() < 63 ? bytes.size() : 63), bytes.left(63));
        QCOMPARE(qFromLittleEndian<quint16>(stored.constData() + 65), quint16(toGb18030(picture).size()));

        m_run->start();
        QVERIFY(drive::showsPicture(m_run->main.get()));
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

};

QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
