/*
 * Checks how history::appendHistory and history::deleteHistory handle the history files. The cases
 * are creating and extending a file, taking back a record cut short by a size limit, refusing
 * FIFOs and device links, giving up on a held lock, a directory in the file's place, deleting one
 * file only, and two processes appending at once. init fixes the clock to fixedMoment before each
 * test and cleanup clears it. That lets every expected block be built from formatRecord with
 * stamp() and compared byte for byte. Each test makes its own WorkFolder and reads back through it
 * the bare file names it gave appendHistory.
 */
#include "common/clock.h"
#include "history/history.h"
#include "blockingfiles.h"
#include "copiesatonce.h"
#include "numberedrecord.h"
#include "workfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include "filesizelimit.h"
#endif

using namespace qivaro;
using namespace Qt::StringLiterals;

namespace {
// The last line of every formatted record; the concurrent test cuts the file into records at each
// occurrence of it.
const QByteArray RecordEnd = "\"------------------------------\"\r\n";

// The time text every record gets while init holds the clock at fixedMoment, so expected bytes can
// be rebuilt to match what appendHistory wrote.
QString stamp() { return clock::dateTimeText(fixedMoment()); }
} // namespace

class TestHistoryFile : public QObject {
    Q_OBJECT
private slots:
    // The clock is fixed before each test function and cleared after it, so no expected record
    // depends on when the test runs and the fixed time does not carry over.
    void init() { clock::setNowForTesting(fixedMoment); }
    void cleanup() { clock::setNowForTesting({}); }

    void appendCreatesTheFileThenAddsToIt()
    {
        WorkFolder folder;
        QVERIFY(history::appendHistory(history::QueryHistoryFile, numberedRecord(u"A"_s, 0)));
        QVERIFY(history::appendHistory(history::QueryHistoryFile, numberedRecord(u"A"_s, 1)));
        // The file must be exactly the two records back to back: the first append writes nothing
        // before its record, and the second adds after it rather than replacing it.
        QCOMPARE(folder.read(history::QueryHistoryFile),
                 history::formatRecord(numberedRecord(u"A"_s, 0), stamp())
                     + history::formatRecord(numberedRecord(u"A"_s, 1), stamp()));
        // Only the named file is touched; the other history file is never created.
        QVERIFY(!folder.exists(history::UpgradeHistoryFile));
    }

#ifndef Q_OS_WIN // file-size limits, FIFOs and device files
    // A full disk cuts a record short: the part written is taken back, the
    // failure is reported, and the next record follows the last whole one.
    void cutShortRecordIsTakenBack_data()
    {
        // Bytes the file may still grow by under the limit: 40 lets part of a record through, 0
        // refuses the first byte.
        QTest::addColumn<int>("room");
        QTest::newRow("room for part of a record") << 40;
        QTest::newRow("no room at all") << 0;
    }
    void cutShortRecordIsTakenBack()
    {
        QFETCH(int, room);
        WorkFolder folder;
        const QString file = history::UpgradeHistoryFile;
        QVERIFY(history::appendHistory(file, numberedRecord(u"A"_s, 0)));
        const QByteArray before = folder.read(file);

        bool appended = true;
        {
            // The limit lasts only for this block, so the read below and the later append run
            // without it.
            FileSizeLimit limit(rlim_t(before.size() + room));
            appended = history::appendHistory(file, numberedRecord(u"A"_s, 1));
        }
        QVERIFY(!appended);
        // The file must hold exactly its earlier bytes; a partial tail left behind would make the
        // next record start mid-line.
        QCOMPARE(folder.read(file), before);

        // After the failure, a normal append lands directly after the last whole record.
        QVERIFY(history::appendHistory(file, numberedRecord(u"A"_s, 2)));
        QCOMPARE(folder.read(file), before + history::formatRecord(numberedRecord(u"A"_s, 2), stamp()));
    }

    // What is no regular file is refused at once, FIFOs included, whether
    // someone reads them or not (an open for writing would wait for a reader),
    // and nothing is written into it.
    void appendRefusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO no one reads") << "fifo";
        QTest::newRow("FIFO someone reads") << "fifo with reader";
        QTest::newRow("link to a FIFO someone reads") << "link with reader";
        QTest::newRow("link to a device") << "device";
    }
    void appendRefusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        WorkFolder folder;
        const QString path = folder.filePath(history::UpgradeHistoryFile);
        // Opened only for rows whose kind ends in "reader", to show that nothing reaches a waiting
        // reader either.
        std::unique_ptr<FifoReader> reader;
        // "device" links the history name to /dev/null; the "link" row makes a FIFO beside it and
        // links to that; the plain rows put the FIFO at the history path itself.
        if (kind == u"device") {
            QVERIFY(QFile::link(u"/dev/null"_s, path));
        } else if (kind.startsWith(u"link")) {
            makeFifo(folder.filePath(u"fifo"_s));
            QVERIFY(QFile::link(folder.filePath(u"fifo"_s), path));
        } else {
            makeFifo(path);
        }
        if (kind.endsWith(u"reader"))
            reader = std::make_unique<FifoReader>(path);
        // The bare name must resolve to the same path inside the folder where the link or FIFO was
        // made.
        QVERIFY(!history::appendHistory(history::UpgradeHistoryFile, numberedRecord(u"A"_s, 0)));
        if (reader)
            QCOMPARE(reader->received(), QByteArray());
    }
#endif

    // Another process keeps the file locked: the append gives up after a
    // while and leaves the file as it was; once the lock goes, it appends.
    void appendGivesUpOnAFileLockedTooLong()
    {
        WorkFolder folder;
        const QString file = history::UpgradeHistoryFile;
        QVERIFY(history::appendHistory(file, numberedRecord(u"A"_s, 0)));
        const QByteArray before = folder.read(file);
        {
            // While the lock is held the append must fail instead of waiting for good.
            const HeldLock lock(folder.filePath(file));
            QVERIFY(!history::appendHistory(file, numberedRecord(u"A"_s, 1)));
        }
        // The failed append left nothing behind, and once the lock is gone the next append
        // succeeds.
        QCOMPARE(folder.read(file), before);
        QVERIFY(history::appendHistory(file, numberedRecord(u"A"_s, 2)));
        QCOMPARE(folder.read(file), before + history::formatRecord(numberedRecord(u"A"_s, 2), stamp()));
    }

    void historyPathTakenByDirectory()
    {
        WorkFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(history::UpgradeHistoryFile));
        // A directory in the file's place makes both append and delete fail, and the directory is
        // left standing.
        QVERIFY(!history::appendHistory(history::UpgradeHistoryFile, numberedRecord(u"A"_s, 0)));
        QVERIFY(!history::deleteHistory(history::UpgradeHistoryFile));
        QVERIFY(QFileInfo(folder.filePath(history::UpgradeHistoryFile)).isDir());
    }

    void deleteRemovesOnlyTheNamedFile_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("kept");
        // Each history file is deleted once while the other one must keep its bytes.
        QTest::newRow("upgrade history") << history::UpgradeHistoryFile << history::QueryHistoryFile;
        QTest::newRow("query history") << history::QueryHistoryFile << history::UpgradeHistoryFile;
    }
    void deleteRemovesOnlyTheNamedFile()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, kept);
        WorkFolder folder;
        folder.write(deleted, "\"x\"\r\n");
        folder.write(kept, "\"y\"\r\n");
        QVERIFY(history::deleteHistory(deleted));
        QVERIFY(!folder.exists(deleted));
        QCOMPARE(folder.read(kept), QByteArray("\"y\"\r\n"));
        QVERIFY(!history::deleteHistory(deleted)); // nothing left to delete
    }

    void deleteWithoutFileFails()
    {
        WorkFolder folder;
        QVERIFY(!history::deleteHistory(history::QueryHistoryFile));
    }

    // Two running copies append to one file at the same time: every record
    // arrives whole, none is lost or doubled, each copy's in its own order.
    void twoCopiesAppendingAtOnceKeepEveryRecordWhole()
    {
        // Many records per copy make it likely that the two writers' appends interleave.
        constexpr int PerCopy = 2000;
        const QStringList tags = {u"A"_s, u"B"_s};
        WorkFolder folder;

        CopiesAtOnce copies;
        QList<QStringList> arguments;
        for (const QString &tag : tags)
            arguments.append({history::UpgradeHistoryFile, tag, QString::number(PerCopy)});
        // Each copy runs in the folder with the file name, its tag and PerCopy as arguments;
        // runToTheEnd waits for both.
        QVERIFY(copies.start(QStringLiteral(APPEND_HELPER), folder.path(), arguments));
        QVERIFY(copies.runToTheEnd());

        // Maps the exact bytes of every record either copy may write to its tag and index, so a
        // torn or merged block matches no key.
        QHash<QByteArray, std::pair<QString, int>> expected;
        for (const QString &tag : tags)
            for (int i = 0; i < PerCopy; ++i)
                expected.insert(history::formatRecord(numberedRecord(tag, i), stamp()), {tag, i});

        const QByteArray bytes = folder.read(history::UpgradeHistoryFile);
        QHash<QString, int> nextIndex;
        QString lastTag;
        int turns = 0;
        // Walks the file block by block. Each block runs from pos through the next RecordEnd, so
        // the first one is bytes 0 up to the first RecordEnd plus that line's length.
        for (qsizetype pos = 0; pos < bytes.size();) {
            const qsizetype end = bytes.indexOf(RecordEnd, pos);
            QVERIFY2(end >= 0, "the file ends inside a record");
            const QByteArray block = bytes.sliced(pos, end + RecordEnd.size() - pos);
            const auto found = expected.constFind(block);
            QVERIFY2(found != expected.cend(), qPrintable(u"broken record at byte %1"_s.arg(pos)));
            const auto &[tag, index] = *found;
            // The index must be the next one expected for its tag, so a lost, doubled or reordered
            // record fails here.
            QCOMPARE(index, nextIndex[tag]);
            ++nextIndex[tag];
            // Counts switches from one writer to the other, to tell whether the appends really
            // overlapped.
            if (!lastTag.isEmpty() && tag != lastTag)
                ++turns;
            lastTag = tag;
            pos = end + RecordEnd.size();
        }
        // Every record of each copy arrived.
        for (const QString &tag : tags)
            QCOMPARE(nextIndex[tag], PerCopy);
        // With no switch the file holds one copy's records and then the other's. That shows
        // nothing about appending at once, so the test skips rather than passes.
        if (turns == 0)
            QSKIP("the two copies did not append at the same time");
    }
};

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
