/*
 * Tests storedtext::read against hand-built stored values and checks that writeText output reads
 * back. It also pins down the code page 936 and GB18030 converters, including how characters that
 * code page 936 lacks are replaced.
 */
#include "common/codepage936.h"
#include "common/gb18030.h"
#include "common/storedtext.h"

#include <QTest>

using namespace qivaro;

class TestStoredText : public QObject {
    Q_OBJECT
private slots:
    void readsEachKind_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        using K = storedtext::Kind;
        QTest::newRow("nothing") << QByteArray() << int(K::Empty) << QByteArray();
        QTest::newRow("type 0") << QByteArray("\0\0\0\0", 4) << int(K::Empty) << QByteArray();
        // A stored text value is a two-byte type (8 here, low byte first) and a two-byte count,
        // then the bytes. Count 3 takes abc, and the trailing XYZ is ignored.
        QTest::newRow("text") << QByteArray("\x08\0\x03\0abcXYZ", 10) << int(K::Text) << QByteArray("abc");
        QTest::newRow("empty text") << QByteArray("\x08\0\0\0", 4) << int(K::Text) << QByteArray();
        // Non-empty input shorter than the four-byte header is Invalid, unlike empty input, which
        // reads as Empty.
        QTest::newRow("one byte") << QByteArray("\x08", 1) << int(K::Invalid) << QByteArray();
        QTest::newRow("cut header") << QByteArray("\x08\0\x03", 3) << int(K::Invalid) << QByteArray();
        // Count 0xffff asks for 65535 bytes where only 2 follow.
        QTest::newRow("count past end") << QByteArray("\x08\0\xff\xff" "ab", 6) << int(K::Invalid) << QByteArray();
        // Type 3 is neither empty nor text, so it is rejected even though its count fits.
        QTest::newRow("not text") << QByteArray("\x03\0\x02\0ab", 6) << int(K::Invalid) << QByteArray();
    }
    void readsEachKind()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        const storedtext::Value value = storedtext::read(data);
        QCOMPARE(int(value.kind), kind);
        QCOMPARE(value.bytes.toByteArray(), bytes);
    }

    void writesWhatItReads()
    {
        // These are five characters of two bytes each in code page 936, so the header's count is
        // 10 (0x0a).
        const QByteArray bytes = toCodePage936(u"自考成功！");
        const QByteArray stored = storedtext::writeText(bytes);
        QCOMPARE(stored.left(4), QByteArray("\x08\0\x0a\0", 4));
        QCOMPARE(storedtext::read(stored).bytes.toByteArray(), bytes);
    }

    void codePage936RoundTrips()
    {
        QCOMPARE(toCodePage936(u"北京市"), QByteArray("\xb1\xb1\xbe\xa9\xca\xd0"));
        QCOMPARE(fromCodePage936("\xb1\xb1\xbe\xa9\xca\xd0"), QStringLiteral("北京市"));
        // A character outside code page 936 survives only in GB18030.
        const QString outside = QStringLiteral("图😀");
        // The emoji has no code page 936 form, so the round trip changes the string, while GB18030
        // keeps it. For characters both encodings hold, they give the same bytes.
        QVERIFY(fromCodePage936(toCodePage936(outside)) != outside);
        QCOMPARE(fromGb18030(toGb18030(outside)), outside);
        QCOMPARE(toGb18030(u"北京市"), toCodePage936(u"北京市"));
    }

    // Each character code page 936 cannot hold is one '?', invisible format
    // characters too: none vanishes, so a CR and an LF never meet.
    void charactersOutsideCodePage936BecomeQuestionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The emoji is a surrogate pair in UTF-16, yet it becomes a single '?'.
        QTest::newRow("emoji") << QStringView(u"a\U0001F600b").toString() << QByteArray("a?b");
        QTest::newRow("lone surrogate") << QStringView(u"a\xD800" u"b").toString() << QByteArray("a?b");
        QTest::newRow("zero width space") << QStringView(u"1\u200B2").toString() << QByteArray("1?2");
        QTest::newRow("byte order mark") << QStringView(u"\uFEFF1").toString() << QByteArray("?1");
        QTest::newRow("variation selector") << QStringView(u"1\uFE0F").toString() << QByteArray("1?");
        QTest::newRow("unassigned special") << QStringView(u"\r\uFFF5\n").toString() << QByteArray("\r?\n");
        QTest::newRow("tag character") << QStringView(u"\U000E0041").toString() << QByteArray("?");
        // A character the code page does hold, the euro sign, maps to its single byte 0x80
        // instead.
        QTest::newRow("euro sign is in the code page") << QStringView(u"\u20AC").toString() << QByteArray("\x80");
    }
    void charactersOutsideCodePage936BecomeQuestionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toCodePage936(text), bytes);
    }
};

// Runs without a GUI application, since none of these tests needs widgets.
QTEST_GUILESS_MAIN(TestStoredText)
#include "tst_storedtext.moc"
