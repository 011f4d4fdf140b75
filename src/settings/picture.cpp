#include "settings/settings.h"

#include "common/sysio.h"
#include "settings/jpegframe.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>

namespace qivaro::settings {

namespace {
// Reading a picture keeps the whole program under 256 MiB: decoding and
// stretching it may take 192 MiB - the decoded picture, a copy for stretching
// where it needs one, and the JPEG library's own buffers together - and the
// program needs less than 64 MiB besides. That is a colour picture of 48 Mi
// pixels (8192 x 6144), far more than any background needs, or a progressive
// JPEG of about half that; a header that claims more is turned down before
// anything is decoded.
constexpr int DecoderLimitMiB = 192;
constexpr qint64 DecoderLimit = qint64(DecoderLimitMiB) * 1024 * 1024;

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
// stretching it over its picture area makes of it first, in 4 bytes a pixel,
// unless it comes in that form already (colour without alpha, as JPEG and
// most bitmaps decode to).
qint64 pictureBytes(QSize size, QImage::Format format)
{
    const qint64 bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 decoded = (size.width() * bitsPerPixel + 31) / 32 * 4 * size.height();
    const bool stretchedAsItIs = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    return decoded + (stretchedAsItIs ? 0 : qint64(size.width()) * size.height() * 4);
}

// What decoding a JPEG takes: the JPEG library's coefficients and the
// picture, grey or colour. std::nullopt for a file with too many scans or
// without a frame.
std::optional<qint64> jpegDecoding(const std::optional<JpegFrame> &frame, QSize size)
{
    if (!frame || frame->scans > MaxScans)
        return std::nullopt;
    const QImage::Format format = frame->components.size() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    return wholeImageCoefficientBytes(*frame) + pictureBytes(size, format);
}
} // namespace

QImage loadPicture(const QString &path)
{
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
    if (size.isEmpty() || qint64(size.width()) * size.height() > DecoderLimit)
        return {};
    // A bitmap's header tells the form it decodes to; a JPEG's, as Qt reads
    // it, not always (it is the frame that tells).
    const std::optional<qint64> decoding =
        format == "jpeg" ? jpegDecoding(frame, size) : pictureBytes(size, reader.imageFormat());
    if (!decoding || *decoding > DecoderLimit)
        return {};
    // The limit is process-wide; this is where the program reads pictures.
    QImageReader::setAllocationLimit(DecoderLimitMiB);
    return reader.read();
}

} // namespace qivaro::settings
