#include "settings/jpegframe.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace qivaro::settings {

namespace {
// Reads a device through a buffer of its own.
class ByteReader {
public:
    explicit ByteReader(QIODevice &device) : m_device(device) {}

    std::optional<uchar> next()
    {
        if (!filled())
            return std::nullopt;
        return uchar(m_buffer[m_at++]);
    }

    // Moves past the next FF byte; false at the end of the file.
    bool passNextFF()
    {
        while (filled()) {
            const char *start = m_buffer.constData() + m_at;
            const void *found = std::memchr(start, 0xFF, size_t(m_buffer.size() - m_at));
            if (found) {
                m_at += static_cast<const char *>(found) - start + 1;
                return true;
            }
            m_at = m_buffer.size();
        }
        return false;
    }

    // The length of a marker segment's contents, from its two length bytes.
    std::optional<int> segmentLength()
    {
        const std::optional<uchar> high = next();
        const std::optional<uchar> low = next();
        if (!high || !low || (*high << 8 | *low) < 2)
            return std::nullopt;
        return (*high << 8 | *low) - 2;
    }

    std::optional<QByteArray> take(int count)
    {
        QByteArray bytes;
        while (bytes.size() < count && filled()) {
            const qsizetype part = std::min<qsizetype>(count - bytes.size(), m_buffer.size() - m_at);
            bytes += QByteArrayView(m_buffer).sliced(m_at, part);
            m_at += part;
        }
        return bytes.size() == count ? std::optional(bytes) : std::nullopt;
    }

    bool skip(int count)
    {
        while (count > 0 && filled()) {
            const qsizetype part = std::min<qsizetype>(count, m_buffer.size() - m_at);
            m_at += part;
            count -= int(part);
        }
        return count == 0;
    }

private:
    bool filled()
    {
        if (m_at == m_buffer.size()) {
            m_buffer = m_device.read(64 * 1024);
            m_at = 0;
        }
        return m_at < m_buffer.size();
    }

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

// SOF0 to SOF15 but for DHT (C4), JPG (C8) and DAC (CC); SOF2, 6, 10 and 14
// are the progressive ones.
bool isFrameMarker(uchar code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

std::optional<JpegFrame> frameOf(uchar code, const QByteArray &bytes)
{
    if (bytes.size() < 6)
        return std::nullopt;
    const auto at = [&](qsizetype i) { return uchar(bytes[i]); };
    JpegFrame frame;
    frame.height = at(1) << 8 | at(2);
    frame.width = at(3) << 8 | at(4);
    frame.progressive = (code & 0x03) == 0x02;
    const int count = at(5);
    if (count == 0 || bytes.size() < 6 + 3 * count)
        return std::nullopt;
    for (int c = 0; c < count; ++c) {
        const uchar sampling = at(6 + 3 * c + 1);
        frame.components.append({std::clamp(sampling >> 4, 1, 4), std::clamp(sampling & 0x0F, 1, 4)});
    }
    return frame;
}

// The markers that stand alone, without a length: TEM, RST0 to RST7, SOI, and
// the stuffed zero that follows an FF inside scan data.
bool standsAlone(uchar code)
{
    return code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD8);
}

constexpr uchar EndOfImage = 0xD9;
constexpr uchar StartOfScan = 0xDA;
} // namespace

std::optional<JpegFrame> readJpegFrame(QIODevice &device, int stopAfterScans)
{
    const qint64 position = device.pos();
    if (!device.seek(0))
        return std::nullopt;
    ByteReader reader(device);
    std::optional<JpegFrame> frame;
    int scans = 0;
    // Scan data is passed over as the decoder passes over anything between
    // markers: up to the next FF that starts a marker.
    while (scans <= stopAfterScans && reader.passNextFF()) {
        std::optional<uchar> code = reader.next();
        while (code == 0xFF)
            code = reader.next();
        if (!code || *code == EndOfImage)
            break;
        if (standsAlone(*code))
            continue;
        const std::optional<int> length = reader.segmentLength();
        if (!length)
            break;
        if (*code == StartOfScan)
            ++scans;
        if (!frame && isFrameMarker(*code)) {
            const std::optional<QByteArray> bytes = reader.take(*length);
            if (!bytes || !(frame = frameOf(*code, *bytes)))
                break;
        } else if (!reader.skip(*length)) {
            break;
        }
    }
    device.seek(position);
    if (frame)
        frame->scans = scans;
    return frame;
}

qint64 wholeImageCoefficientBytes(const JpegFrame &frame)
{
    if (!frame.progressive && frame.scans <= 1)
        return 0;
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (const JpegFrame::Component &c : frame.components) {
        maxHorizontal = std::max(maxHorizontal, c.horizontal);
        maxVertical = std::max(maxVertical, c.vertical);
    }
    // Each component's blocks of 8 x 8 samples, rounded up to whole units of
    // its sampling; a block keeps 64 coefficients of 2 bytes.
    const auto blocks = [](qint64 pixels, int factor, int maxFactor) {
        const qint64 samples = (pixels * factor + maxFactor - 1) / maxFactor;
        const qint64 count = (samples + 7) / 8;
        return (count + factor - 1) / factor * factor;
    };
    qint64 total = 0;
    for (const JpegFrame::Component &c : frame.components)
        total += blocks(frame.width, c.horizontal, maxHorizontal)
            * blocks(frame.height, c.vertical, maxVertical) * 64 * 2;
    return total;
}

} // namespace qivaro::settings
