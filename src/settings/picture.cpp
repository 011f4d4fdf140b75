#include "settings/settings.h"

#include "common/sysio.h"
#include "settings/jpegframe.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace qivaro::settings {

namespace {
// Reading a picture keeps the whole program under 256 MiB: decoding it may
// take 192 MiB - the decoded picture, the JPEG library's own buffers and the
// copy stretched to the size it is shown, together - and the program needs
// less than 64 MiB besides. A picture is read at the size it is shown: a JPEG
// decoder scales while it decodes (to as little as an eighth each way), so a
// baseline photo of 108 Mpx takes a few MiB; a progressive JPEG still keeps
// the coefficients of the whole picture, 2 bytes a sample, and a bitmap is
// decoded whole before it is scaled. A header that claims more than that is
// turned down before anything is decoded.
constexpr int DecoderLimitMiB = 192;
constexpr qint64 DecoderLimit = qint64(DecoderLimitMiB) * 1024 * 1024;

// However small it is decoded, each of a picture's pixels costs decoding
// time; a header claiming more pixels than this is no picture.
constexpr qint64 MaxPixels = qint64(192) * 1024 * 1024;

// A progressive JPEG is decoded once more for each of its scans. Encoders
// write ten to twenty; a file with more than this is turned down rather than
// keep the window waiting.
constexpr int MaxScans = 100;

bool isBitmapOrJpeg(const QByteArray &format)
{
    return format == "bmp" || format == "jpeg";
}

// Opens path for reading only if it names a regular file (through links):
// a FIFO, a device or a socket is no picture, and the open does not wait for
// a FIFO's writer.
bool openRegularFile(QFile &file, const QString &path)
{
    int fd;
    do {
        fd = sysio::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// The decoded picture, in lines of whole 4-byte words, and the copy that
// stretching it makes of it first, in 4 bytes a pixel, unless it comes in
// that form already (colour without alpha, as JPEG and most bitmaps decode
// to).
qint64 decodedBytes(QSize size, QImage::Format format)
{
    const qint64 bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 decoded = (size.width() * bitsPerPixel + 31) / 32 * 4 * size.height();
    const bool stretchedAsItIs = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    return decoded + (stretchedAsItIs ? 0 : qint64(size.width()) * size.height() * 4);
}

// The picture stretched to the size it is shown, 4 bytes a pixel.
qint64 shownBytes(QSize shownAt)
{
    return qint64(shownAt.width()) * shownAt.height() * 4;
}

// The size a JPEG of size is decoded at when it is read at scaledTo: the
// JPEG library scales by M/8 (M from 1 to 8) while decoding, the smallest M
// that still gives at least scaledTo in the direction that needs most.
QSize jpegDecodedSize(QSize size, QSize scaledTo)
{
    if (!scaledTo.isValid())
        return size;
    const double factor = std::min(double(size.width()) / scaledTo.width(),
                                   double(size.height()) / scaledTo.height());
    const int eighths = std::clamp(int(std::ceil(8 / factor)), 1, 8);
    const auto scaled = [eighths](int pixels) { return int((qint64(pixels) * eighths + 7) / 8); };
    return {scaled(size.width()), scaled(size.height())};
}

// What decoding a JPEG takes: the JPEG library's coefficients and the
// picture, grey or colour, at the size it is decoded at. std::nullopt for a
// file with too many scans or without a frame.
std::optional<qint64> jpegDecoding(const std::optional<JpegFrame> &frame, QSize size, QSize scaledTo)
{
    if (!frame || frame->scans > MaxScans)
        return std::nullopt;
    const QImage::Format format = frame->components.size() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    return wholeImageCoefficientBytes(*frame) + decodedBytes(jpegDecodedSize(size, scaledTo), format);
}
} // namespace

QImage loadPicture(const QString &path, QSize shownAt)
{
    // An area of no size shows nothing.
    if (shownAt.isEmpty())
        return {};
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    QImageReader reader(&file);
    // The content decides, not the name: a text file renamed .jpg is no picture.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!isBitmapOrJpeg(format))
        return {};
    // Read before the decoder reads the header, which it then goes on from.
    const std::optional<JpegFrame> frame =
        format == "jpeg" ? readJpegFrame(file, MaxScans) : std::nullopt;
    // A bitmap stored top-down gives its height as a negative number.
    const QSize claimed = reader.size();
    const QSize size(qAbs(claimed.width()), qAbs(claimed.height()));
    if (size.isEmpty() || qint64(size.width()) * size.height() > MaxPixels)
        return {};
    // A picture larger than it is shown, either way, is read stretched to
    // that size, as it will be shown; a smaller one at its own size.
    const bool scaled = size.width() > shownAt.width() || size.height() > shownAt.height();
    const QSize scaledTo = scaled ? shownAt : QSize();
    // A bitmap's header tells the form it decodes to; a JPEG's, as Qt reads
    // it, not always (it is the frame that tells).
    const std::optional<qint64> decoding = format == "jpeg"
        ? jpegDecoding(frame, size, scaledTo)
        : decodedBytes(size, reader.imageFormat());
    if (!decoding || *decoding + (scaled ? shownBytes(shownAt) : 0) > DecoderLimit)
        return {};
    if (scaled)
        reader.setScaledSize(shownAt);
    // The limit is process-wide; this is where the program reads pictures.
    QImageReader::setAllocationLimit(DecoderLimitMiB);
    return reader.read();
}

} // namespace qivaro::settings
