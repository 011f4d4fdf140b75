/*
 * Checks the settings file that holds the background: createSettingsDirectory makes its folder and
 * an empty file, writeBackground stores a text value, and readBackground returns it with isText
 * set. Each test runs in a WorkFolder of its own. Several tests first lay down raw bytes to pin
 * the file's layout: 63 bytes ahead of the value, then a two-byte value type, then a two-byte
 * count with the low byte first, then the value's bytes. Damaged contents, a path taken by the
 * wrong kind of entry and, off Windows, writes cut short by a file-size limit must all read as no
 * text.
 */
#include "common/codepage936.h"
#include "settings/settings.h"
#include "workfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#ifndef Q_OS_WIN
#include "filesizelimit.h"
#endif

using namespace qivaro;
using namespace Qt::StringLiterals;

namespace {
// The 63 bytes that come before the value in a file written from scratch.
const QByteArray Zeros63(63, '\0');

// Sets up the settings folder holding a file with exactly these bytes.
void layFile(const WorkFolder &folder, const QByteArray &bytes)
{
    QVERIFY(QDir(folder.path()).mkdir(settings::SettingsDirectory));
    folder.write(settings::SettingsFile, bytes);
}
} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void firstStartInEmptyFolder()
    {
        WorkFolder folder;
        QVERIFY(settings::createSettingsDirectory());
        const settings::StoredBackground stored = settings::readBackground();
        // An empty file reads as no text, unlike a stored empty text, which the next test shows
        // reading back with isText set.
        QVERIFY(!stored.isText);
        QVERIFY(stored.text.isEmpty());
        QVERIFY(QFileInfo(folder.filePath(settings::SettingsDirectory)).isDir());
        QVERIFY(folder.exists(settings::SettingsFile));
        QCOMPARE(QFileInfo(folder.filePath(settings::SettingsFile)).size(), 0);
        // A second call with the folder and file already present still succeeds.
        QVERIFY(settings::createSettingsDirectory()); // already there is fine
    }

    void writtenTextReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("picture path") << u"/home/用户/图片/背景 1.JPG"_s;
        QTest::newRow("no background") << settings::NoBackground;
        QTest::newRow("empty text") << QString();
        // Characters that code page 936 cannot hold must still read back unchanged.
        QTest::newRow("characters outside code page 936") << u"/tmp/图😀𠀀한/a.bmp"_s;
    }
    void writtenTextReadsBack()
    {
        QFETCH(QString, text);
        WorkFolder folder;
        QVERIFY(settings::createSettingsDirectory());
        QVERIFY(settings::writeBackground(text));
        const settings::StoredBackground stored = settings::readBackground();
        QVERIFY(stored.isText);
        QCOMPARE(stored.text, text);
    }

    void newFileHoldsZerosThenTheValue()
    {
        WorkFolder folder;
        QVERIFY(settings::createSettingsDirectory());
        // A fresh file gets 63 zeros, then the type bytes 08 00, then the count 0x0a for the ten
        // value bytes, then those ten bytes.
        QVERIFY(settings::writeBackground(settings::NoBackground));
        QCOMPARE(folder.read(settings::SettingsFile),
                 Zeros63 + QByteArray("\x08\x00\x0a\x00" "\xd7\xd4\xbf\xbc\xb3\xc9\xb9\xa6\xa3\xa1", 14));
    }

    // Writing touches only the value's own bytes: nothing before byte 64 and
    // nothing past the new value's end.
    void writeKeepsTheBytesAroundTheValue_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("after");
        // Writing xy over the ten-byte ABCDEFGHIJ changes only the count to 2 and the first two
        // value bytes. CDEFGHIJ and TAIL stay, but they lie past the count, so readBackground
        // still returns xy.
        QTest::newRow("shorter value over a longer one")
            << QByteArray(63, 'A') + QByteArray("\x08\x00\x0a\x00" "ABCDEFGHIJ" "TAIL", 18)
            << u"xy"_s
            << QByteArray(63, 'A') + QByteArray("\x08\x00\x02\x00" "xy" "CDEFGHIJ" "TAIL", 18);
        // The ten-byte file is padded with 53 zeros to reach 63 bytes before the header.
        QTest::newRow("short file: its bytes stay, zeros up to the value")
            << QByteArray("0123456789") << u"xy"_s
            << QByteArray("0123456789") + QByteArray(53, '\0') + QByteArray("\x08\x00\x02\x00" "xy", 6);
        // Of the 100 bytes, 63 + 6 = 69 become the prefix and the new value, and the last 31 stay
        // as they were.
        QTest::newRow("bytes before and after the value")
            << QByteArray(100, 'B') << u"xy"_s
            << QByteArray(63, 'B') + QByteArray("\x08\x00\x02\x00" "xy", 6) + QByteArray(31, 'B');
    }
    void writeKeepsTheBytesAroundTheValue()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, text);
        QFETCH(QByteArray, after);
        WorkFolder folder;
        layFile(folder, before);
        QVERIFY(settings::writeBackground(text));
        QCOMPARE(folder.read(settings::SettingsFile), after);
        // Reading back shows that the count, not the end of the file, bounds the value.
        QCOMPARE(settings::readBackground().text, text);
    }

    // Damaged or foreign contents read as no text, and reading leaves the
    // file as it was.
    void damagedFileReadsAsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A count larger than the bytes that follow gives no text rather than a shortened one.
        QTest::newRow("count 65535 past the end") << Zeros63 + QByteArray("\x08\x00\xff\xff" "abc", 7);
        // Only type 8 is taken as text; types 3 and 0 read as no text.
        QTest::newRow("value type 3") << Zeros63 + QByteArray("\x03\x00\x02\x00" "ab", 6);
        QTest::newRow("value type 0") << Zeros63 + QByteArray("\x00\x00\x02\x00" "ab", 6);
        QTest::newRow("header cut after three bytes") << Zeros63 + QByteArray("\x08\x00\x03", 3);
        QTest::newRow("header cut after one byte") << Zeros63 + QByteArray("\x08", 1);
        QTest::newRow("one-byte file") << QByteArray("\x08", 1);
        // A 63-byte file ends just where the header would begin.
        QTest::newRow("file of exactly 63 bytes") << QByteArray(63, '\x08');
    }
    void damagedFileReadsAsNoText()
    {
        QFETCH(QByteArray, bytes);
        WorkFolder folder;
        layFile(folder, bytes);
        const settings::StoredBackground stored = settings::readBackground();
        QVERIFY(!stored.isText);
        QVERIFY(stored.text.isEmpty());
        QCOMPARE(folder.read(settings::SettingsFile), bytes);
    }

    // Something else in the way of the folder or the file: nothing is read,
    // the write fails, and what is there stays as it was.
    void settingsPathTakenByAnotherKind_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("byFolder");
        QTest::newRow("folder name taken by a file") << settings::SettingsDirectory << false;
        QTest::newRow("file name taken by a folder") << settings::SettingsFile << true;
    }
    void settingsPathTakenByAnotherKind()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, byFolder);
        WorkFolder folder;
        // mkpath also makes the settings folder, so in this row createSettingsDirectory succeeds
        // while the file's place is still taken.
        if (byFolder)
            QVERIFY(QDir(folder.path()).mkpath(blocked));
        else
            folder.write(blocked, "not a folder");
        QCOMPARE(settings::createSettingsDirectory(), byFolder);
        QVERIFY(!settings::readBackground().isText);
        QVERIFY(!settings::writeBackground(u"/tmp/a.bmp"_s));
        if (byFolder)
            QVERIFY(QFileInfo(folder.filePath(blocked)).isDir());
        else
            QCOMPARE(folder.read(blocked), QByteArray("not a folder"));
    }

#ifndef Q_OS_WIN // file-size limits
    // A failed write is reported and leaves no text behind; a too-long path is
    // refused rather than cut into the name of some other file.
    void writeFailureIsReported_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        // A 65-byte cap lets the write start but cuts it short before the value is complete; a
        // 10-byte cap stops it before byte 64.
        QTest::newRow("disk full inside the value") << u"/tmp/a.bmp"_s << 65;
        QTest::newRow("disk full before the value") << u"/tmp/a.bmp"_s << 10;
        // In code page 936 each of these characters takes two bytes, 80000 in all, more than a
        // two-byte count can hold (65535). The 1 MiB cap rules out the size limit as the cause of
        // failure.
        QTest::newRow("path longer than a value holds") << QString(40000, u'图') << (1 << 20);
    }
    void writeFailureIsReported()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        WorkFolder folder;
        QVERIFY(settings::createSettingsDirectory());
        bool written = true;
        {
            // The limit lasts only for this block, so the reads and checks below run without it.
            FileSizeLimit limit{rlim_t(room)};
            written = settings::writeBackground(text);
        }
        QVERIFY(!written);
        // A partly written file must not read as text.
        QVERIFY(!settings::readBackground().isText);
    }
#endif
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
