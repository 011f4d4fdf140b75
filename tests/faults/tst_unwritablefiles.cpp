// The program in a working folder it may not write, and with files it may not
// read. Run as root, the test runs itself as the user nobody, since
// permissions stop no read or write of root's.

#include "drivewindows.h"
#include "filemodes.h"
#include "programtest.h"
#include "unprivileged.h"

#include "common/codepage936.h"
#include "history/history.h"
#include "rules/regionlookup.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>

using namespace qivaro;

using drive::ApplyPicture;
using drive::Correct;
using drive::NoBackground;

class TestUnwritableFiles : public ProgramTest {
    Q_OBJECT
public:
    TestUnwritableFiles() : ProgramTest(Start::ByTheTest) {}

private slots:
    void initTestCase()
    {
        QString why;
        if (!permissionsAreEnforced(&why))
            QSKIP(qPrintable(why));
    }
    void cleanup()
    {
        m_modes.reset();
        ProgramTest::cleanup();
    }

    // Start-up, an upgrade, a query and the chooser in a folder that may not
    // be written: each works as far as it can, and writes nothing.
    void readOnlyWorkingFolder()
    {
        makeReadOnly({m_run->folder.path()});
        m_run->start();
        QWidget *main = m_run->main.get();
        QVERIFY(!m_run->folder.exists(settings::SettingsDirectory));
        QVERIFY(!drive::showsPicture(main));

        QStringList shown;
        QVERIFY(drive::upgrade(main, drive::Female, Correct,
                               [&](QWidget *jz) { shown = drive::details(jz); }));
        QCOMPARE(shown, (QStringList{drive::Beijing, drive::Birthday1949, "女"}));
        QCOMPARE(drive::resultBoxes(main), (QStringList{"110105", "19", "491231", "002", "x"}));
        QCOMPARE(focusName(main), drive::ClearButton);

        QVERIFY(drive::inQueryWindow(main, [](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Male);
            QCOMPARE(drive::details(zxfrm), (QStringList{drive::Shanghai, "1980 年 01 月 01 日", "男"}));
            drive::click(zxfrm, drive::Next);
            QCOMPARE(child<QLineEdit>(zxfrm, drive::EntryBox)->text(), QString());
        }));

        QWidget *pic = drive::openChooser(main);
        drive::chooseFile(pic, QStringLiteral("a.bmp"));
        drive::click(pic, ApplyPicture);
        QVERIFY(!pic->isVisible());
        QCOMPARE(focusName(main), drive::EntryBox);
        QVERIFY(drive::showsPicture(main)); // applied, though it could not be stored
        drive::click(drive::openChooser(main), NoBackground);
        QVERIFY(!drive::showsPicture(main));

        QCOMPARE(m_run->messages.texts(), QStringList());
        QCOMPARE(QDir(m_run->folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"a.bmp", rules::RegionFileName}));
    }

    // A stored picture comes back from a settings file that may only be read;
    // a new choice is shown for the run but leaves the file as it was.
    void readOnlySettingsFileStillRestores()
    {
        QVERIFY(settings::createSettingsDirectory());
        QVERIFY(settings::writeBackground(m_run->folder.filePath(QStringLiteral("a.bmp"))));
        const QByteArray stored = m_run->folder.read(settings::SettingsFile);
        makeReadOnly({m_run->folder.path(), m_run->folder.filePath(settings::SettingsDirectory),
                      m_run->folder.filePath(settings::SettingsFile)});
        m_run->start();
        QVERIFY(drive::showsPicture(m_run->main.get()));
        drive::click(drive::openChooser(m_run->main.get()), NoBackground);
        QVERIFY(!drive::showsPicture(m_run->main.get()));
        QCOMPARE(m_run->folder.read(settings::SettingsFile), stored);

        m_run->start();
        QVERIFY(drive::showsPicture(m_run->main.get()));
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // An unreadable region file: both windows show no details for the new
    // number rather than the last number's, and nothing pairs the two.
    void unreadableRegionFile()
    {
        m_run->start();
        QWidget *main = m_run->main.get();
        QVERIFY(drive::upgrade(main, drive::Male, Correct));
        QFile::remove(m_run->folder.filePath(history::UpgradeHistoryFile));
        m_modes = std::make_unique<FileModes>();
        m_modes->set(m_run->folder.filePath(rules::RegionFileName), 0);

        QStringList shown;
        QVERIFY(drive::upgrade(main, drive::Female, Correct,
                               [&](QWidget *jz) { shown = drive::details(jz); }));
        QCOMPARE(shown, QStringList(3));
        const QString record = fromCodePage936(m_run->folder.read(history::UpgradeHistoryFile));
        QVERIFY(record.contains(QStringLiteral("\"新身份证号：%1\"").arg(drive::FemaleNew)));
        QVERIFY(record.contains(QStringLiteral("\"地址：  \"\r\n\"生日：  \"\r\n\"性别：  \"\r\n")));

        QVERIFY(drive::inQueryWindow(main, [](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            QCOMPARE(drive::details(zxfrm), QStringList(3));
            QCOMPARE(focusName(zxfrm), drive::EntryBox);
            drive::click(zxfrm, drive::Next);
        }));
        QVERIFY(!m_run->folder.exists(history::QueryHistoryFile));
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // An unreadable settings file: no picture at start-up; a choice is shown
    // for the run, and the file keeps what it held.
    void unreadableSettingsFile()
    {
        QVERIFY(settings::createSettingsDirectory());
        QVERIFY(settings::writeBackground(m_run->folder.filePath(QStringLiteral("a.bmp"))));
        const QByteArray stored = m_run->folder.read(settings::SettingsFile);
        m_modes = std::make_unique<FileModes>();
        m_modes->set(m_run->folder.filePath(settings::SettingsFile), 0);
        m_run->start();
        QWidget *main = m_run->main.get();
        QVERIFY(!drive::showsPicture(main));

        QWidget *pic = drive::openChooser(main);
        drive::chooseFile(pic, QStringLiteral("a.bmp"));
        drive::click(pic, ApplyPicture);
        QVERIFY(!pic->isVisible());
        QCOMPARE(focusName(main), drive::EntryBox);
        QVERIFY(drive::showsPicture(main));
        m_modes.reset();
        QCOMPARE(m_run->folder.read(settings::SettingsFile), stored);
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

private:
    // The program reports nothing of these failures: no message box (the
    // scripts below see none) and no warning either, beyond the test
    // platform's notes on what it cannot do (such as raising a window).
    void prepareFolder() override
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support)")));
        drive::writePicture(m_run->folder.filePath(QStringLiteral("a.bmp")));
    }

    void makeReadOnly(const QStringList &paths)
    {
        m_modes = std::make_unique<FileModes>();
        for (const QString &path : paths)
            m_modes->set(path, QFileInfo(path).isDir() ? 0555 : 0444);
    }

    std::unique_ptr<FileModes> m_modes; // goes before the folder it changed
};

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = runUnprivilegedWhenRoot(argv))
        return *exitCode;
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    TestUnwritableFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unwritablefiles.moc"
