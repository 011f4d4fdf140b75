#include "batch/tableformat.h"

#include <QFileInfo>

namespace qivaro::batch {

std::optional<TableFormat> outputFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return TableFormat::Csv;
    if (suffix == QLatin1String("txt"))
        return TableFormat::Text;
    if (suffix == QLatin1String("xlsx"))
        return TableFormat::Workbook;
    return std::nullopt;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("utf-8");
    case TextEncoding::Gb18030:
        return QStringLiteral("gb18030");
    case TextEncoding::Utf16Le:
        return QStringLiteral("utf-16le");
    case TextEncoding::Utf16Be:
        return QStringLiteral("utf-16be");
    }
    return {};
}

QString encodingName(OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Utf8:
        return QStringLiteral("utf-8");
    case OutputEncoding::Gbk:
        return QStringLiteral("gbk");
    case OutputEncoding::Gb18030:
        return QStringLiteral("gb18030");
    }
    return {};
}

} // namespace qivaro::batch
