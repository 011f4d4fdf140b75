// The program with hostile files in its way: FIFOs, links and devices where
// pictures and history files should be, pictures that would take the decoder
// minutes or gigabytes, a history file another process keeps locked, a
// file-size limit, a working folder deleted under the running program. Each
// run goes on without waiting, keeps what the user confirmed in memory, and
// opens nothing outside its working folder.

#include "blockingfiles.h"
#include "drivewindows.h"
#include "hostilepictures.h"
#include "jpegclaiming.h"
#include "programtest.h"

#include "history/history.h"
#include "rules/regionlookup.h"
#include "settings/settings.h"
#include "ui/background/directorylist.h"
#include "ui/background/filelist.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

using namespace qivaro;

namespace {
enum class Kind {
    Fifo,              // a FIFO no one writes
    LinkToFifo,        // a link to such a FIFO
    LinkToDevice,      // a link to a character device
    Folder,            // a folder of that name
    ManyScans,         // a progressive JPEG with more scans than allowed
    ClaimsHugeCmyk,    // a progressive CMYK JPEG of 181 bytes claiming 8192 x 8192
    TopDownBitmap      // a bitmap stored top-down: a picture like any other
};

void makeLink(const QString &target, const QString &path)
{
    if (!QFile::link(target, path))
        qFatal("cannot link %s", qPrintable(path));
}

// Puts a hostile file of the kind at path, and what it needs beside it.
void makeHostile(Kind kind, const QString &path)
{
    QFile file(path);
    using hostilepictures::Colours;
    switch (kind) {
    case Kind::Fifo: makeFifo(path); return;
    case Kind::LinkToFifo:
        makeFifo(path + QStringLiteral(".fifo"));
        makeLink(path + QStringLiteral(".fifo"), path);
        return;
    case Kind::LinkToDevice: makeLink(QStringLiteral("/dev/zero"), path); return;
    case Kind::Folder: QDir().mkpath(path); return;
    case Kind::ManyScans:
        file.open(QIODevice::WriteOnly);
        file.write(hostilepictures::progressiveJpeg(64, 64, Colours::YCbCr420, 200));
        return;
    case Kind::ClaimsHugeCmyk:
        file.open(QIODevice::WriteOnly);
        file.write(hostilepictures::progressiveJpeg(8192, 8192, Colours::Cmyk));
        return;
    case Kind::TopDownBitmap: {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        file.open(QIODevice::WriteOnly);
        file.write(hostilepictures::topDownBitmap(image));
        return;
    }
    }
}

// Whether area shows a picture red on its left and blue on its right.
bool showsRedThenBlue(QLabel *area)
{
    const QImage shown = area->pixmap().toImage();
    if (shown.isNull())
        return false;
    const QColor left = shown.pixelColor(shown.width() / 4, shown.height() / 2);
    const QColor right = shown.pixelColor(shown.width() * 3 / 4, shown.height() / 2);
    return left.red() > 200 && left.blue() < 60 && right.blue() > 200 && right.red() < 60;
}

// The names the program gives its files, which must never appear at the
// root of the file system.
const QStringList OwnNames{history::UpgradeHistoryFile, history::QueryHistoryFile,
                           rules::RegionFileName, settings::SettingsDirectory};

QStringList ownNamesAtRoot()
{
    QStringList found;
    for (const QString &name : OwnNames)
        if (QFileInfo::exists(QStringLiteral("/") + name))
            found << name;
    return found;
}
} // namespace

using drive::ApplyPicture;
using drive::Correct;

class TestHostileFiles : public ProgramTest {
    Q_OBJECT
public:
    TestHostileFiles() : ProgramTest(Start::ByTheTest) {}

private slots:
    // A stored background that is no picture gives a window without one at
    // once; in the chooser such a file shows no preview and is never stored,
    // and the picture chosen before stays. A bitmap stored top-down is a
    // picture like any other.
    void backgroundInTheWay_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("listed"); // shown in the chooser's file list
        QTest::addColumn<bool>("picture");
        QTest::newRow("FIFO") << Kind::Fifo << false << false;
        QTest::newRow("link to a FIFO") << Kind::LinkToFifo << true << false;
        QTest::newRow("link to a device") << Kind::LinkToDevice << true << false;
        QTest::newRow("folder") << Kind::Folder << false << false;
        QTest::newRow("JPEG of 200 scans") << Kind::ManyScans << true << false;
        QTest::newRow("CMYK JPEG claiming 8192 x 8192") << Kind::ClaimsHugeCmyk << true << false;
        QTest::newRow("bitmap stored top-down") << Kind::TopDownBitmap << true << true;
    }
    void backgroundInTheWay()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, listed);
        QFETCH(bool, picture);
        const QString hostile = m_run->folder.filePath(QStringLiteral("bg.jpg"));
        makeHostile(kind, hostile);
        drive::writePicture(m_run->folder.filePath(QStringLiteral("a.bmp")));
        QVERIFY(settings::createSettingsDirectory());
        QVERIFY(settings::writeBackground(hostile));

        m_run->start();
        QWidget *main = m_run->main.get();
        QCOMPARE(drive::showsPicture(main), picture);

        QWidget *pic = drive::openChooser(main);
        drive::chooseFile(pic, QStringLiteral("a.bmp"));
        drive::click(pic, ApplyPicture);
        const QByteArray storedPicture = m_run->folder.read(settings::SettingsFile);
        auto *files = child<ui::FileList>(pic, drive::Files);
        QCOMPARE(!files->findItems(QStringLiteral("bg.jpg"), Qt::MatchExactly).isEmpty(), listed);
        if (listed) {
            pic = drive::openChooser(main);
            drive::chooseFile(pic, QStringLiteral("bg.jpg"));
            QCOMPARE(!child<QLabel>(pic, drive::Preview)->pixmap().isNull(), picture);
            drive::click(pic, ApplyPicture);
            QVERIFY(!pic->isVisible());
            QCOMPARE(focusName(main), drive::EntryBox);
            QVERIFY(drive::showsPicture(main));
            QCOMPARE(m_run->folder.read(settings::SettingsFile) == storedPicture, !picture);
        }
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // Photos as today's cameras take them, made here: red on the left, blue
    // on the right. The program reads them at the size it shows them, so
    // they are shown behind the main window at start-up, previewed in the
    // chooser and laid behind the window by "确定". A progressive JPEG
    // still needs the coefficients of the whole picture, 2 bytes a sample:
    // one of 12000 x 9000 would take 309 MiB, and is turned down from its
    // markers alone (the file claims the size; making a real one would take
    // this test as much).
    void largePhotosAreShown_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<bool>("shown");
        QTest::newRow("8000 x 8000, baseline") << QSize(8000, 8000) << false << true;
        QTest::newRow("8000 x 8000, progressive") << QSize(8000, 8000) << true << true;
        QTest::newRow("12000 x 9000, baseline") << QSize(12000, 9000) << false << true;
        QTest::newRow("12000 x 9000, progressive") << QSize(12000, 9000) << true << false;
    }
    void largePhotosAreShown()
    {
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        QFETCH(bool, shown);
        m_run->folder.write(QStringLiteral("photo.jpg"),
                            shown ? twoColourPhoto(size, progressive)
                                  : hostilepictures::progressiveJpeg(size.width(), size.height(),
                                                                     hostilepictures::Colours::YCbCr420));
        const QString photo = m_run->folder.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(settings::createSettingsDirectory());
        QVERIFY(settings::writeBackground(photo));
        const QByteArray stored = m_run->folder.read(settings::SettingsFile);

        m_run->start();
        QWidget *main = m_run->main.get();
        auto *background = child<QLabel>(main, drive::Background);
        QCOMPARE(showsRedThenBlue(background), shown);
        drive::click(drive::openChooser(main), drive::NoBackground);

        QWidget *pic = drive::openChooser(main);
        drive::chooseFile(pic, QStringLiteral("photo.jpg"));
        QCOMPARE(showsRedThenBlue(child<QLabel>(pic, drive::Preview)), shown);
        drive::click(pic, ApplyPicture);
        QCOMPARE(showsRedThenBlue(background), shown);
        QCOMPARE(m_run->folder.read(settings::SettingsFile) == stored, shown);
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // History files that would keep the window waiting or lead elsewhere:
    // confirming and recording go on at once (or after two seconds for a
    // lock), the result boxes and the recent list show the upgrade, and
    // nothing is written into what is no regular file, nor through a link:
    // a link's target keeps its bytes, and a link leading nowhere makes no
    // file where it points.
    void historyFilesInTheWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("FIFOs no one reads") << "fifo";
        QTest::newRow("FIFOs someone reads") << "fifo with reader";
        QTest::newRow("links to FIFOs someone reads") << "link with reader";
        QTest::newRow("files another process keeps locked") << "locked";
        QTest::newRow("links to files outside the folder") << "link to file";
        QTest::newRow("links leading nowhere") << "dangling link";
    }
    void historyFilesInTheWay()
    {
        QFETCH(QString, way);
        m_run->start();
        QWidget *main = m_run->main.get();
        std::vector<std::unique_ptr<FifoReader>> readers;
        std::vector<std::unique_ptr<HeldLock>> locks;
        const QTemporaryDir elsewhere;
        const QByteArray targetBytes("not a history file\n");
        for (const QString &name : {history::UpgradeHistoryFile, history::QueryHistoryFile}) {
            const QString path = m_run->folder.filePath(name);
            if (way == u"locked") {
                m_run->folder.write(name, "\"earlier\"\r\n");
                locks.push_back(std::make_unique<HeldLock>(path));
                continue;
            }
            if (way.endsWith(u"file") || way == u"dangling link") {
                QFile target(elsewhere.filePath(name));
                if (way.endsWith(u"file"))
                    QVERIFY(target.open(QIODevice::WriteOnly) && target.write(targetBytes) == targetBytes.size());
                makeLink(target.fileName(), path);
                continue;
            }
            makeHostile(way.startsWith(u"link") ? Kind::LinkToFifo : Kind::Fifo, path);
            if (way.endsWith(u"reader"))
                readers.push_back(std::make_unique<FifoReader>(path));
        }

        QVERIFY(drive::upgrade(main, drive::Female, Correct));
        QCOMPARE(drive::resultBoxes(main), (QStringList{"110105", "19", "491231", "002", "x"}));
        QCOMPARE(focusName(main), drive::ClearButton);
        QWidget *list = drive::openList(main);
        QCOMPARE(child<QLineEdit>(list, drive::FirstOldNumber)->text(), u' ' + drive::Female);
        QVERIFY(drive::inQueryWindow(main, [](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Male);
            drive::click(zxfrm, drive::Next);
            QCOMPARE(child<QLineEdit>(zxfrm, drive::EntryBox)->text(), QString());
        }));

        for (const auto &reader : readers)
            QCOMPARE(reader->received(), QByteArray());
        for (const QString &name : {history::UpgradeHistoryFile, history::QueryHistoryFile}) {
            const QString target = elsewhere.filePath(name);
            QFile file(target);
            if (way.endsWith(u"file"))
                QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), targetBytes);
            if (way == u"dangling link")
                QVERIFY2(!QFileInfo::exists(target), qPrintable(target));
        }
        if (way == u"locked") {
            locks.clear();
            for (const QString &name : {history::UpgradeHistoryFile, history::QueryHistoryFile})
                QCOMPARE(m_run->folder.read(name), QByteArray("\"earlier\"\r\n"));
        }
        QCOMPARE(m_run->messages.texts(), QStringList());
    }

    // The program's own main() under a file-size limit smaller than the
    // history file: the write fails as any failed write does, and the program
    // goes on to list the upgrade, instead of being ended by the limit's
    // signal. (A write that only crosses the limit is cut short without the
    // signal, and taken back; the history tests cover that.)
    void fileSizeLimitLeavesTheProgramRunning()
    {
        const QByteArray earlier(1000, 'x');
        m_run->folder.write(history::UpgradeHistoryFile, earlier);
        QProcess program;
        program.setWorkingDirectory(m_run->folder.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setChildProcessModifier([limit = rlim_t(earlier.size() / 2)] {
            const rlimit capped{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &capped);
        });
        program.start(QStringLiteral(CONFIRMING_PROGRAM), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), "recent " + drive::Female.toLatin1() + '\n');
        QCOMPARE(m_run->folder.read(history::UpgradeHistoryFile), earlier);
    }

    // The region table is a link that leads nowhere: the lookup fails as for
    // any unreadable table, and no table is made where the link points.
    void regionTableLinkLeadingNowhere()
    {
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(rules::RegionFileName);
        QVERIFY(QFile::remove(m_run->folder.filePath(rules::RegionFileName)));
        makeLink(target, m_run->folder.filePath(rules::RegionFileName));
        m_run->start();
        QStringList shown;
        QVERIFY(drive::upgrade(m_run->main.get(), drive::Female, Correct,
                               [&](QWidget *jz) { shown = drive::details(jz); }));
        QCOMPARE(shown, QStringList(3));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QFileInfo(m_run->folder.filePath(rules::RegionFileName)).isSymLink());
    }

    // The working folder is deleted while the program runs: every command
    // goes on as with files that cannot be opened, and nothing is opened or
    // made anywhere else, least of all at the root of the file system.
    void workingFolderDeletedWhileRunning()
    {
        const QStringList atRootBefore = ownNamesAtRoot();
        // Whatever this test makes at the root goes again, failed or not.
        const auto removeWhatWasMadeAtRoot = qScopeGuard([&] {
            for (const QString &name : ownNamesAtRoot()) {
                const QString path = QStringLiteral("/") + name;
                if (!atRootBefore.contains(name) && !QFile::remove(path))
                    QDir(path).removeRecursively();
            }
        });
        const QTemporaryDir elsewhere;
        const QString picture = elsewhere.filePath(QStringLiteral("a.bmp"));
        drive::writePicture(picture);
        m_run->start();
        QWidget *main = m_run->main.get();
        const QString folder = m_run->folder.path();
        QVERIFY(QDir(folder).removeRecursively());
        const ViewerScript viewer;

        QVERIFY(drive::upgrade(main, drive::Female, Correct));
        QCOMPARE(drive::resultBoxes(main), (QStringList{"110105", "19", "491231", "002", "x"}));
        QWidget *list = drive::openList(main);
        QCOMPARE(child<QLineEdit>(list, drive::FirstOldNumber)->text(), u' ' + drive::Female);
        drive::click(list, drive::ViewUpgrades);
        whenShown(QStringLiteral("ask"), [](QWidget *ask) { drive::click(ask, drive::ConfirmDeletion); });
        drive::click(list, drive::DeleteUpgrades);
        drive::click(list, drive::LeaveList);
        m_run->messages.answers = {ui::MessageAnswer::Yes};
        QVERIFY(drive::inQueryWindow(main, [](QWidget *zxfrm) {
            drive::query(zxfrm, drive::Female);
            QCOMPARE(drive::details(zxfrm), QStringList(3)); // no table to read
            drive::click(zxfrm, drive::Next);
            drive::click(zxfrm, drive::DeleteQueries); // answered Yes; nothing to delete
        }));
        QWidget *pic = drive::openChooser(main);
        child<ui::DirectoryList>(pic, drive::Directories)->setPath(QFileInfo(picture).path());
        drive::chooseFile(pic, QFileInfo(picture).fileName());
        drive::click(pic, ApplyPicture);
        QVERIFY(drive::showsPicture(main)); // shown, though it cannot be stored
        drive::click(drive::openChooser(main), drive::NoBackground);
        m_run->start(); // a new run in the deleted folder

        QCOMPARE(m_run->messages.texts(), QStringList{QStringLiteral("确实要删除 查询记录.TXT 吗？")});
        QCOMPARE(viewer.paths, QStringList{history::UpgradeHistoryFile});
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(ownNamesAtRoot(), atRootBefore);
    }

};

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
