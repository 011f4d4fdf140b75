// Inputs that may not be read and folders that may not be written. Run as
// root, the test runs itself as the user nobody, since permissions stop no
// read or write of root's.

#include "batch/failures.h"
#include "batch/tablefiles.h"
#include "filemodes.h"
#include "tablefiles.h"
#include "unprivileged.h"
#include "workbookfixture.h"
#include "workfolder.h"

#include <QDir>
#include <QTest>

using namespace qivaro::batch;
using namespace Qt::StringLiterals;

class TestPermissions : public QObject {
    Q_OBJECT
private slots:
    // Skips every test when permissionsAreEnforced reports that file modes would stop nothing, and
    // passes its explanation to QSKIP.
    void initTestCase()
    {
        QString why;
        if (!permissionsAreEnforced(&why))
            QSKIP(qPrintable(why));
    }

    void unreadableInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("CSV") << u"in.csv"_s;
        QTest::newRow("workbook") << u"in.xlsx"_s;
    }
    void unreadableInput()
    {
        QFETCH(QString, name);
        WorkFolder folder;
        workbook::writeZip(folder.filePath(name), workbook::parts("<row/>"));
        FileModes modes;
        // Mode 0 removes every permission, so opening for reading fails. The bare name is resolved
        // against the current directory, and the reason names the path exactly as given.
        modes.set(folder.filePath(name), 0);
        QCOMPARE(readTable(name).error, failure::unreadable(name));
    }

    void readOnlyFolder_data() { addOutputFormats(); }
    void readOnlyFolder()
    {
        QFETCH(TableFormat, format);
        QFETCH(QString, name);
        WorkFolder folder;
        FileModes modes;
        // A folder of mode 0555 can be listed and entered but not written to.
        modes.set(folder.path(), 0555);
        WriterOptions options;
        options.format = format;
        QString error;
        QVERIFY(!openRowWriter(name, options, &error));
        QCOMPARE(error, failure::unwritable(name));
        // Hidden entries are listed too, so a partly written or temporary file left by the failed
        // open would show up here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

int main(int argc, char *argv[])
{
    // Checked before the application object exists: when a value comes back, main returns it as
    // the exit code instead of running the tests itself.
    if (const std::optional<int> exitCode = runUnprivilegedWhenRoot(argv))
        return *exitCode;
    QCoreApplication application(argc, argv);
    TestPermissions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_permissions.moc"
