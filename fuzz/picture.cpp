// Fuzz harness: the file a background path names holds arbitrary bytes and is
// read as the program reads a background (settings::loadPicture), through the
// JPEG frame reader that judges what decoding would take.
//
// Input: the picture file's bytes. Seeds (made with tests/support's
// hostilepictures): bitmaps stored both ways, a baseline JPEG, a progressive
// JPEG with more scans than allowed, a progressive CMYK JPEG of 181 bytes
// claiming 8192 x 8192.
//
// Properties:
// - a picture that comes back has at most 48 Mi pixels (192 MiB at 4 bytes);
// - a JPEG that comes back has the size of the frame the frame reader found,
//   and at most 100 scans, so the reader judged the frame the decoder read.

#include "propertycheck.h"
#include "harnessfolder.h"

#include "settings/jpegframe.h"
#include "settings/settings.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>

using namespace qivaro;

namespace {
constexpr qint64 MaxPixels = qint64(48) * 1024 * 1024;
constexpr int MaxScans = 100;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = harnessFolder().filePath(QStringLiteral("picture"));
    harnessFolder().write(QStringLiteral("picture"), bytes);

    const QImage picture = settings::loadPicture(path);
    if (picture.isNull())
        return 0;
    const QString detail = QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height());
    checkProperty(qint64(picture.width()) * picture.height() <= MaxPixels, "at most 48 Mi pixels", detail);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || QImageReader(&file).format() != "jpeg")
        return 0;
    const std::optional<settings::JpegFrame> frame = settings::readJpegFrame(file, MaxScans);
    checkProperty(frame.has_value(), "a JPEG that loads has a frame", detail);
    checkProperty(frame->width == picture.width() && frame->height == picture.height(),
                  "the frame read is the one decoded", detail);
    checkProperty(frame->scans <= MaxScans, "at most 100 scans", detail);
    return 0;
}
