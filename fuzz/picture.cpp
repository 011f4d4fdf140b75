// Fuzz harness: the file a background path names holds arbitrary bytes and is
// read as the program reads a background (settings::loadPicture), through the
// JPEG frame reader that judges what decoding would take.
//
// Input: the picture file's bytes, read for the main window's background
// area. Seeds (made with tests/support's hostilepictures and jpegclaiming):
// bitmaps stored both ways, a baseline JPEG, a baseline JPEG claiming
// 12000 x 9000 (read scaled while decoding), a progressive JPEG with more
// scans than allowed, a progressive CMYK JPEG of 181 bytes claiming
// 8192 x 8192.
//
// Properties:
// - a picture that comes back is no larger than the area either way;
// - a JPEG that comes back has the size of the frame the frame reader found,
//   or the area's size when the frame is larger, and at most 100 scans, so
//   the reader judged the frame the decoder read.

#include "propertycheck.h"
#include "harnessfolder.h"

#include "settings/jpegframe.h"
#include "settings/settings.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>

using namespace qivaro;

namespace {
const QSize Shown(214, 256); // the main window's background area
constexpr int MaxScans = 100;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = harnessFolder().filePath(QStringLiteral("picture"));
    harnessFolder().write(QStringLiteral("picture"), bytes);

    const QImage picture = settings::loadPicture(path, Shown);
    if (picture.isNull())
        return 0;
    const QString detail = QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height());
    checkProperty(picture.width() <= Shown.width() && picture.height() <= Shown.height(),
                  "no larger than the area", detail);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || QImageReader(&file).format() != "jpeg")
        return 0;
    const std::optional<settings::JpegFrame> frame = settings::readJpegFrame(file, MaxScans);
    checkProperty(frame.has_value(), "a JPEG that loads has a frame", detail);
    const QSize framed(frame->width, frame->height);
    const bool fits = framed.width() <= Shown.width() && framed.height() <= Shown.height();
    checkProperty(picture.size() == (fits ? framed : Shown), "the frame read is the one decoded", detail);
    checkProperty(frame->scans <= MaxScans, "at most 100 scans", detail);
    return 0;
}
