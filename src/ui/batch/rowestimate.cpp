#include "ui/batch/rowestimate.h"

#include <QStringEncoder>

namespace qivaro::ui {

qint64 estimatedRows(qint64 fileSize, const QList<batch::Row> &firstRows, const batch::InputDescription &description)
{
    if (description.format != batch::InputFormat::Text || firstRows.isEmpty())
        return -1;
    // Each row's cells as the file holds them, a delimiter or line end after each.
    QStringEncoder encode(batch::encodingName(description.encoding).toLatin1().constData());
    qint64 bytes = 0;
    for (const batch::Row &row : firstRows) {
        for (const batch::Cell &cell : row)
            bytes += QByteArray(encode(cell.text)).size() + 1;
    }
    return bytes > 0 ? fileSize * firstRows.size() / bytes : -1;
}

} // namespace qivaro::ui
