#include "hostilepictures.h"

#include <QImage>
#include <QList>
#include <QtEndian>

#include <algorithm>

namespace hostilepictures {

namespace {
void put16(QByteArray &out, int value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

// A marker segment: FF, code, length, contents.
void segment(QByteArray &out, uchar code, const QByteArray &contents)
{
    out += char(0xFF);
    out += char(code);
    put16(out, int(contents.size()) + 2);
    out += contents;
}

// Entropy-coded bits, most significant first, with an FF byte followed by a
// stuffed zero and the last byte padded with ones.
class BitWriter {
public:
    void put(quint32 bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = uchar(m_byte << 1 | (bits >> i & 1));
            if (++m_filled == 8)
                flushByte();
        }
    }
    QByteArray finish()
    {
        while (m_filled != 0)
            put(1, 1);
        return m_out;
    }

private:
    void flushByte()
    {
        m_out += char(m_byte);
        if (m_byte == 0xFF)
            m_out += char(0);
        m_byte = 0;
        m_filled = 0;
    }

    QByteArray m_out;
    uchar m_byte = 0;
    int m_filled = 0;
};

struct Component {
    int horizontal, vertical;
};

QList<Component> componentsOf(Colours colours)
{
    switch (colours) {
    case Colours::Grey: return {{1, 1}};
    case Colours::YCbCr420: return {{2, 2}, {1, 1}, {1, 1}};
    case Colours::Cmyk: return {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    }
    return {};
}

// One DC table whose only code, 0, means "no difference", and one AC table
// whose fifteen 4-bit codes are the end-of-band runs EOB0 to EOB14 (symbols
// 0x00, 0x10, ... 0xE0): a run of 2^r blocks plus r more bits.
QByteArray huffmanTables()
{
    QByteArray dc("\x00", 1);
    dc += QByteArray("\x01", 1) + QByteArray(15, '\0'); // one code of 1 bit
    dc += QByteArray("\x00", 1);
    QByteArray ac("\x10", 1);
    ac += QByteArray(3, '\0') + QByteArray("\x0F", 1) + QByteArray(12, '\0'); // 15 codes of 4 bits
    for (int r = 0; r < 15; ++r)
        ac += char(r << 4);
    return dc + ac;
}

// An AC scan of the first component over bands 1 to 63 in which all blocks
// end their band at once: end-of-band runs covering every block.
QByteArray acScanData(qint64 blocks)
{
    BitWriter bits;
    while (blocks > 0) {
        int r = 14;
        while (r > 0 && (qint64(1) << r) > blocks)
            --r;
        const qint64 run = std::min(blocks, (qint64(1) << (r + 1)) - 1);
        bits.put(quint32(r), 4); // the code of EOBr is r itself
        bits.put(quint32(run - (qint64(1) << r)), r);
        blocks -= run;
    }
    return bits.finish();
}
} // namespace

QByteArray topDownBitmap(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    QByteArray out(14 + 40, '\0');
    const auto put32 = [&out](qsizetype at, qint32 value) { qToLittleEndian(value, out.data() + at); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, 54 + rowBytes * rgb.height());
    put32(10, 54);
    put32(14, 40);
    put32(18, rgb.width());
    put32(22, -rgb.height());
    qToLittleEndian<quint16>(1, out.data() + 26); // planes
    qToLittleEndian<quint16>(24, out.data() + 28); // bits per pixel
    for (int y = 0; y < rgb.height(); ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            row[3 * x] = char(qBlue(pixel));
            row[3 * x + 1] = char(qGreen(pixel));
            row[3 * x + 2] = char(qRed(pixel));
        }
        out += row;
    }
    return out;
}

QByteArray progressiveJpeg(int width, int height, Colours colours, int acScans)
{
    const QList<Component> components = componentsOf(colours);
    QByteArray out("\xFF\xD8", 2);
    if (colours == Colours::Cmyk) // Adobe, version 100, no flags, no transform
        segment(out, 0xEE, QByteArray("Adobe\x00\x64\x00\x00\x00\x00\x00", 12));
    segment(out, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));

    QByteArray frame(1, 8);
    put16(frame, height);
    put16(frame, width);
    frame += char(components.size());
    for (qsizetype c = 0; c < components.size(); ++c) {
        frame += char(c + 1);
        frame += char(components[c].horizontal << 4 | components[c].vertical);
        frame += char(0);
    }
    segment(out, 0xC2, frame);
    segment(out, 0xC4, huffmanTables());

    QByteArray dcScan(1, char(components.size()));
    for (qsizetype c = 0; c < components.size(); ++c)
        dcScan += QByteArray(1, char(c + 1)) + QByteArray(1, '\0');
    dcScan += QByteArray(3, '\0'); // bands 0 to 0, first pass
    segment(out, 0xDA, dcScan);

    // The first component has the largest sampling, so its blocks cover the picture.
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    const QByteArray acData = acScanData(blocks);
    for (int i = 0; i < acScans; ++i) {
        segment(out, 0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6));
        out += acData;
    }
    out += "\xFF\xD9";
    return out;
}

} // namespace hostilepictures
