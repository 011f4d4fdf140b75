// What a JPEG asks of its decoder, read from its markers: the frame, the
// number of scans, and the coefficients the JPEG library keeps meanwhile.

#include "settings/jpegframe.h"
#include "hostilepictures.h"
#include "jpegclaiming.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

using namespace qivaro;
using hostilepictures::Colours;
using hostilepictures::progressiveJpeg;

namespace {
// A plain 8 x 6 picture. Encoded by Qt, it has sampling 22 11 11 and fits in one 16 x 16 unit.
QImage sample()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    return image;
}

// Qt's JPEG writer with progressive scans on; the rows below expect ten scans from it.
QByteArray progressiveFromQt()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(sample());
    return bytes;
}

// A comment segment full of marker bytes, right after SOI.
QByteArray withMarkersInAComment(const QByteArray &jpeg)
{
    const QByteArray comment("\xFF\xDA\x00\x08\xFF\xC2\xFF\xD9", 8);
    QByteArray out = jpeg.left(2) + QByteArray("\xFF\xFE", 2);
    // The segment length is two bytes, high byte first, and counts itself: 0 and 10 for the eight
    // bytes of comment.
    out += char(0);
    out += char(comment.size() + 2);
    // The comment goes right after SOI, so the reader must skip it by its length rather than act
    // on the markers inside it.
    return out + comment + jpeg.mid(2);
}

// The sampling factors of each component, as "HV HV ...".
QString samplingOf(const settings::JpegFrame &frame)
{
    QStringList factors;
    for (const auto &c : frame.components)
        factors << QStringLiteral("%1%2").arg(c.horizontal).arg(c.vertical);
    return factors.join(u' ');
}
} // namespace

class TestJpegFrame : public QObject {
    Q_OBJECT
private slots:
    void readsTheFrameAndCountsTheScans_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QString>("sampling");
        QTest::addColumn<int>("scans");
        QTest::addColumn<qint64>("coefficientBytes");

        const QByteArray baseline = encodedPicture(sample(), "JPEG");
        QTest::newRow("baseline, one scan: decoded as it is read")
            << baseline << QSize(8, 6) << false << "22 11 11" << 1 << qint64(0);
        // Each 8 x 8 block keeps 64 coefficients of 2 bytes, 128 bytes in all. One 16 x 16 unit of
        // 4:2:0 holds four Y blocks and one block each of Cb and Cr.
        QTest::newRow("progressive, ten scans: 4 + 1 + 1 blocks of 128 bytes")
            << progressiveFromQt() << QSize(8, 6) << true << "22 11 11" << 10 << qint64(6 * 128);
        QTest::newRow("marker bytes inside a comment")
            << withMarkersInAComment(baseline) << QSize(8, 6) << false << "22 11 11" << 1 << qint64(0);
        // 8192 / 8 is 1024 blocks each way, so 1048576 blocks for each of the 4 components. At 128
        // bytes each, that is 512 MiB.
        QTest::newRow("CMYK of 181 bytes claiming 8192 x 8192: 512 MiB")
            << progressiveJpeg(8192, 8192, Colours::Cmyk) << QSize(8192, 8192) << true << "11 11 11 11"
            << 1 << qint64(512) * 1024 * 1024;
        // Y 3 x 2 blocks, made whole units of 2 x 2: 4 x 2; Cb and Cr 2 x 1 each.
        QTest::newRow("odd size in 4:2:0: blocks rounded up to whole units")
            << progressiveJpeg(17, 9, Colours::YCbCr420) << QSize(17, 9) << true << "22 11 11" << 1
            << qint64(12 * 128);
        // The scan limit passed below is 100, so counting stops at 101, the first scan over it. A
        // grey 16 x 16 picture is 2 x 2 blocks.
        QTest::newRow("150 AC scans: counted to one past the stop")
            << progressiveJpeg(16, 16, Colours::Grey, 150) << QSize(16, 16) << true << "11" << 101
            << qint64(4 * 128);
    }
    void readsTheFrameAndCountsTheScans()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        QFETCH(QString, sampling);
        QFETCH(int, scans);
        QFETCH(qint64, coefficientBytes);

        QBuffer device(&jpeg);
        QVERIFY(device.open(QIODevice::ReadOnly));
        // Starts past SOI, away from the beginning; the reader must leave the device at the
        // position where it found it.
        QVERIFY(device.seek(5));
        const std::optional<settings::JpegFrame> frame = settings::readJpegFrame(device, 100);
        QCOMPARE(device.pos(), 5); // where the reader left it
        QVERIFY(frame);
        QCOMPARE(QSize(frame->width, frame->height), size);
        QCOMPARE(frame->progressive, progressive);
        QCOMPARE(samplingOf(*frame), sampling);
        QCOMPARE(frame->scans, scans);
        QCOMPARE(settings::wholeImageCoefficientBytes(*frame), coefficientBytes);
    }

    void noFrameBeforeTheEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray baseline = encodedPicture(sample(), "JPEG");
        QTest::newRow("no JPEG at all") << QByteArray("not a picture\r\n");
        // Keeps the marker, length, precision and one byte of the height, so the frame header ends
        // early.
        QTest::newRow("cut inside the frame header") << baseline.left(baseline.indexOf("\xFF\xC0") + 6);
        // SOI then EOI, with the rest of the picture after them; the reader must stop at EOI
        // without reaching the frame.
        QTest::newRow("end of image before the frame") << QByteArray("\xFF\xD8\xFF\xD9", 4) + baseline.mid(2);
    }
    void noFrameBeforeTheEnd()
    {
        QFETCH(QByteArray, bytes);
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(!settings::readJpegFrame(device, 100));
    }
};

QTEST_GUILESS_MAIN(TestJpegFrame)
#include "tst_jpegframe.moc"
