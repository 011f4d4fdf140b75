#include "history/history.h"
#include "seamscripts.h"
#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace qivaro;
using namespace Qt::StringLiterals;

#ifndef Q_OS_WIN // Windows starts Notepad from its system folder, whatever PATH says
namespace {
// Puts a stand-in for the desktop's viewer first on PATH (or leaves PATH
// holding no viewer at all) while it lives.
class ViewerOnPath {
public:
    ViewerOnPath(const QString &binDir)
        : m_savedPath(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(binDir));
    }
    ~ViewerOnPath() { qputenv("PATH", m_savedPath); }

private:
    QByteArray m_savedPath;
};

// A viewer that writes its argument count and arguments, one a line, to the
// file named by QIVARO_VIEWER_LOG, using nothing but the shell's built-ins.
void writeRecordingViewer(const QString &binDir)
{
    QFile script(binDir + u"/xdg-open"_s);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$QIVARO_VIEWER_LOG\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
}
} // namespace
#endif

class TestHistoryViewer : public QObject {
    Q_OBJECT
private slots:
    void viewerGetsTheFullPath_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("started");
        QTest::newRow("upgrade history, viewer starts") << history::UpgradeHistoryFile << true;
        QTest::newRow("query history, viewer starts") << history::QueryHistoryFile << true;
        QTest::newRow("viewer cannot start") << history::UpgradeHistoryFile << false;
    }
    void viewerGetsTheFullPath()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, started);
        WorkFolder folder;
        const ViewerScript viewer(started);
        QCOMPARE(history::viewHistory(fileName), started);
        QCOMPARE(viewer.paths, QStringList{QDir::currentPath() + u'/' + fileName});
    }

#ifndef Q_OS_WIN
    // The real viewer gets the path as one argument, untouched by any shell,
    // even from a folder whose name holds spaces and shell characters.
    void hostViewerGetsThePathAsOneArgument()
    {
        WorkFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(u"bin"_s));
        writeRecordingViewer(folder.filePath(u"bin"_s));
        const QString oddName = u"记录 a b;$(touch pwned)'\"*"_s;
        QVERIFY(QDir(folder.path()).mkdir(oddName));
        QVERIFY(QDir::setCurrent(folder.filePath(oddName)));
        qputenv("QIVARO_VIEWER_LOG", QFile::encodeName(folder.filePath(u"viewer.log"_s)));

        bool started = false;
        {
            ViewerOnPath onPath(folder.filePath(u"bin"_s));
            started = history::viewHistory(history::UpgradeHistoryFile);
        }
        qunsetenv("QIVARO_VIEWER_LOG");
        QVERIFY(started);
        const QString expectedPath = folder.filePath(oddName) + u'/' + history::UpgradeHistoryFile;
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromLocal8Bit(folder.read(u"viewer.log"_s)),
                                  u"1\n"_s + expectedPath + u'\n', 30000);
        QVERIFY(!QFile::exists(u"pwned"_s));
        QVERIFY(!folder.exists(u"pwned"_s));
    }

    void hostViewerMissingReportsFailure()
    {
        WorkFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(u"empty"_s));
        ViewerOnPath onPath(folder.filePath(u"empty"_s));
        QVERIFY(!history::viewHistory(history::QueryHistoryFile));
    }
#endif
};

QTEST_GUILESS_MAIN(TestHistoryViewer)
#include "tst_historyviewer.moc"
