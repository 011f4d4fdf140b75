#pragma once
// Pictures for tests, made in memory.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

// image in the named format ("BMP", "JPEG", "PNG"...).
inline QByteArray encodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A small red JPEG whose frame header claims width x height pixels; decoders
// read its few real pixels and report the rest missing.
inline QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QImage source(8, 6, QImage::Format_RGB32);
    source.fill(qRgb(200, 40, 40));
    QByteArray jpeg = encodedPicture(source, "JPEG");
    // Walk the marker segments (FF xx, then a big-endian length) up to the
    // baseline frame header: precision, height, width.
    for (qsizetype at = 2; at + 9 <= jpeg.size();) {
        if (uchar(jpeg[at]) == 0xFF && uchar(jpeg[at + 1]) == 0xC0) {
            qToBigEndian<quint16>(height, jpeg.data() + at + 5);
            qToBigEndian<quint16>(width, jpeg.data() + at + 7);
            return jpeg;
        }
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    qFatal("no baseline frame header in the sample JPEG");
}

// A JPEG photo of size as cameras write them (colour, chroma at half the size
// each way), baseline or progressive: red on its left half, blue on its right.
inline QByteArray twoColourPhoto(QSize size, bool progressive)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}
