#include "settings/settings.h"
#include "hostilepictures.h"
#include "jpegclaiming.h"
#include "workfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

using namespace qivaro;
using namespace Qt::StringLiterals;
using hostilepictures::Colours;
using hostilepictures::progressiveJpeg;

namespace {
enum class Content {
    None, Bitmap, TopDownBitmap, LargeBitmap, Jpeg, Png, Text, HugeJpeg, LargeJpeg, Jpeg8192x8193,
    Jpeg12000x9000,
    // Progressive JPEGs: the JPEG library keeps every coefficient of the picture
    ProgressiveCmyk, ProgressiveGrey, ScansAtLimit, ScansOverLimit, CmykClaiming8192, YCbCrClaiming8192,
    CmykOverLimit
};

// The main window's background area, which pictures are read for.
const QSize Shown(214, 256);

// Every pixel different, so a bitmap that comes back can be checked exactly.
QImage sampleBitmap()
{
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 * x, 80 * y, 200 - 10 * (x + y)));
    return image;
}

QImage sampleJpegSource()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    return image;
}

QByteArray bytesOf(Content content)
{
    switch (content) {
    case Content::Bitmap: return encodedPicture(sampleBitmap(), "BMP");
    case Content::TopDownBitmap: return hostilepictures::topDownBitmap(sampleBitmap());
    case Content::LargeBitmap: return encodedPicture(sampleBitmap().scaled(300, 200), "BMP");
    case Content::Jpeg: return encodedPicture(sampleJpegSource(), "JPEG");
    case Content::Png: return encodedPicture(sampleBitmap(), "PNG");
    case Content::Text: return QByteArray("\xd5\xe2\xb2\xbb\xca\xc7\xcd\xbc\xc6\xac\r\n");
    case Content::HugeJpeg: return jpegClaiming(60000, 60000);
    case Content::LargeJpeg: return jpegClaiming(7000, 5000);
    case Content::Jpeg8192x8193: return jpegClaiming(8192, 8193);
    case Content::Jpeg12000x9000: return jpegClaiming(12000, 9000);
    case Content::ProgressiveCmyk: return progressiveJpeg(64, 48, Colours::Cmyk);
    case Content::ProgressiveGrey: return progressiveJpeg(64, 48, Colours::Grey);
    // The DC scan and 99 AC scans: 100 scans, the most a picture may have.
    case Content::ScansAtLimit: return progressiveJpeg(64, 48, Colours::YCbCr420, 99);
    case Content::ScansOverLimit: return progressiveJpeg(64, 48, Colours::YCbCr420, 100);
    case Content::CmykClaiming8192: return progressiveJpeg(8192, 8192, Colours::Cmyk);
    case Content::YCbCrClaiming8192: return progressiveJpeg(8192, 8192, Colours::YCbCr420);
    // 4096 x 6144 in CMYK takes 192 MiB of coefficients alone.
    case Content::CmykOverLimit: return progressiveJpeg(4096, 6144, Colours::Cmyk);
    case Content::None: break;
    }
    return {};
}
} // namespace

class TestBackgroundRestore : public QObject {
    Q_OBJECT
private slots:
    void hugeJpegFixtureClaimsItsSize()
    {
        QBuffer buffer;
        buffer.setData(jpegClaiming(60000, 60000));
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(60000, 60000));
    }

    // A path is stored, the program starts again, and the picture is back -
    // or there is none, for anything that is not a bitmap or a JPEG.
    void restoresStoredPicture_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Content>("content");
        QTest::addColumn<QString>("stored"); // %1 stands for the file's full path
        QTest::addColumn<QSize>("pictureSize"); // invalid for no picture

        QTest::newRow("bitmap") << u"bg.bmp"_s << Content::Bitmap << u"%1"_s << QSize(4, 3);
        QTest::newRow("bitmap stored top-down") << u"bg.bmp"_s << Content::TopDownBitmap << u"%1"_s << QSize(4, 3);
        QTest::newRow("jpeg") << u"bg.jpg"_s << Content::Jpeg << u"%1"_s << QSize(8, 6);
        QTest::newRow("jpeg named .bmp") << u"bg.bmp"_s << Content::Jpeg << u"%1"_s << QSize(8, 6);
        QTest::newRow("bitmap in a folder outside code page 936")
            << u"图😀𠀀/背景 一.bmp"_s << Content::Bitmap << u"%1"_s << QSize(4, 3);
        QTest::newRow("png") << u"bg.png"_s << Content::Png << u"%1"_s << QSize();
        QTest::newRow("text file renamed .jpg") << u"bg.jpg"_s << Content::Text << u"%1"_s << QSize();
        QTest::newRow("jpeg claiming 60000 x 60000")
            << u"huge.jpg"_s << Content::HugeJpeg << u"%1"_s << QSize();
        QTest::newRow("picture deleted since") << u"gone.bmp"_s << Content::None << u"%1"_s << QSize();
        QTest::newRow("no background, though a picture bears that name")
            << settings::NoBackground << Content::Bitmap << settings::NoBackground << QSize();
        QTest::newRow("empty text") << u"bg.bmp"_s << Content::Bitmap << QString() << QSize();
    }
    void restoresStoredPicture()
    {
        QFETCH(QString, fileName);
        QFETCH(Content, content);
        QFETCH(QString, stored);
        QFETCH(QSize, pictureSize);
        WorkFolder folder;
        QVERIFY(QDir(folder.path()).mkpath(QFileInfo(fileName).path()));
        if (content != Content::None)
            folder.write(fileName, bytesOf(content));
        QVERIFY(settings::createSettingsDirectory());
        QVERIFY(settings::writeBackground(stored.contains(u"%1"_s) ? stored.arg(folder.filePath(fileName))
                                                                   : stored));

        const QImage picture = settings::restoreBackground(Shown);
        if (!pictureSize.isValid()) {
            QVERIFY(picture.isNull());
            return;
        }
        QCOMPARE(picture.size(), pictureSize);
        if (content == Content::Bitmap || content == Content::TopDownBitmap)
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), sampleBitmap());
        if (content == Content::Jpeg)
            QVERIFY(qAbs(qRed(picture.pixel(3, 3)) - 200) < 16);
    }

    void restoreWithoutStoredPicture_data()
    {
        QTest::addColumn<bool>("settingsFolder");
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::newRow("first start: empty settings file") << true << QByteArray();
        QTest::newRow("no settings folder") << false << QByteArray();
        QTest::newRow("damaged value")
            << true << QByteArray(63, '\0') + QByteArray("\x08\x00\xff\xff" "/a.bmp", 10);
    }
    void restoreWithoutStoredPicture()
    {
        QFETCH(bool, settingsFolder);
        QFETCH(QByteArray, fileBytes);
        WorkFolder folder;
        folder.write(u"a.bmp"_s, bytesOf(Content::Bitmap));
        if (settingsFolder)
            QVERIFY(settings::createSettingsDirectory());
        if (!fileBytes.isEmpty())
            folder.write(settings::SettingsFile, fileBytes);
        QVERIFY(settings::restoreBackground(Shown).isNull());
    }

    // A picture comes back at its own size, or stretched to the size it is
    // shown at when it is larger either way; an invalid size for no picture.
    void loadPictureTakesOnlyBitmapsAndJpegs_data()
    {
        QTest::addColumn<Content>("content");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bitmap") << Content::Bitmap << QSize(4, 3);
        QTest::newRow("bitmap wider than shown") << Content::LargeBitmap << Shown;
        QTest::newRow("jpeg") << Content::Jpeg << QSize(8, 6);
        QTest::newRow("png") << Content::Png << QSize();
        QTest::newRow("text") << Content::Text << QSize();
        QTest::newRow("jpeg claiming 60000 x 60000") << Content::HugeJpeg << QSize();
        QTest::newRow("missing file") << Content::None << QSize();
        // A baseline JPEG is decoded at an eighth of its size each way, and
        // takes a few MiB however many pixels it has.
        QTest::newRow("jpeg of 7000 x 5000") << Content::LargeJpeg << Shown;
        QTest::newRow("jpeg claiming 8192 x 8193") << Content::Jpeg8192x8193 << Shown;
        QTest::newRow("jpeg claiming 12000 x 9000") << Content::Jpeg12000x9000 << Shown;
        QTest::newRow("bitmap stored top-down") << Content::TopDownBitmap << QSize(4, 3);
        // A progressive JPEG also needs 2 bytes for each sample of each
        // component, at its full size: decoding may take 192 MiB.
        QTest::newRow("progressive CMYK jpeg") << Content::ProgressiveCmyk << QSize(64, 48);
        QTest::newRow("progressive grey jpeg") << Content::ProgressiveGrey << QSize(64, 48);
        QTest::newRow("progressive CMYK jpeg of 181 bytes claiming 8192 x 8192")
            << Content::CmykClaiming8192 << QSize();
        QTest::newRow("progressive YCbCr jpeg claiming 8192 x 8192") << Content::YCbCrClaiming8192 << QSize();
        QTest::newRow("progressive CMYK jpeg of 4096 x 6144") << Content::CmykOverLimit << QSize();
        // Each scan costs a pass over the whole picture.
        QTest::newRow("jpeg of 100 scans") << Content::ScansAtLimit << QSize(64, 48);
        QTest::newRow("jpeg of 101 scans") << Content::ScansOverLimit << QSize();
    }
    void loadPictureTakesOnlyBitmapsAndJpegs()
    {
        QFETCH(Content, content);
        QFETCH(QSize, size);
        WorkFolder folder;
        if (content != Content::None)
            folder.write(u"picture.jpg"_s, bytesOf(content));
        // Their pixels (or the DC scan's data) are missing.
        if (size.isValid()
            && (content == Content::LargeJpeg || content == Content::Jpeg8192x8193
                || content == Content::Jpeg12000x9000 || content == Content::ProgressiveCmyk
                || content == Content::ProgressiveGrey || content == Content::ScansAtLimit))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"premature end"_s));
        const QImage picture = settings::loadPicture(folder.filePath(u"picture.jpg"_s), Shown);
        QCOMPARE(picture.size(), size.isValid() ? size : QSize(0, 0));
    }
};

QTEST_GUILESS_MAIN(TestBackgroundRestore)
#include "tst_backgroundrestore.moc"
