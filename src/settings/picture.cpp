#include "settings/settings.h"

#include <QImageReader>

namespace qivaro::settings {

namespace {
// A decoded picture may take at most 256 MB: 64 Mi pixels of 4 bytes, such as
// 8192 x 8192, far more than any background needs, yet a header that claims
// tens of thousands of pixels each way is turned down before decoding.
constexpr int AllocationLimitMB = 256;
constexpr qint64 MaxPixels = qint64(AllocationLimitMB) * 1024 * 1024 / 4;

bool isBitmapOrJpeg(const QByteArray &format)
{
    return format == "bmp" || format == "jpeg";
}
} // namespace

QImage loadPicture(const QString &path)
{
    QImageReader reader(path);
    // The content decides, not the name: a text file renamed .jpg is no picture.
    reader.setDecideFormatFromContent(true);
    if (!isBitmapOrJpeg(reader.format()))
        return {};
    const QSize size = reader.size();
    if (size.isEmpty() || qint64(size.width()) * size.height() > MaxPixels)
        return {};
    // The limit is process-wide; this is where the program reads pictures.
    QImageReader::setAllocationLimit(AllocationLimitMB);
    return reader.read();
}

} // namespace qivaro::settings
