/*
 * Maps a result path to one of three table types by its extension, and swaps that extension for
 * another type's.
 */
#include "ui/batch/outputtype.h"

#include "batch/tablefiles.h"

#include <QFileInfo>

namespace qivaro::ui {

const QList<OutputType> &outputTypes()
{
    // Built once, on the first call; the indexes that outputTypeIndex returns count into this
    // order.
    static const QList<OutputType> types{
        {batch::TableFormat::Csv, QStringLiteral("CSV"), QStringLiteral("csv"), QStringLiteral("CSV 表格")},
        {batch::TableFormat::Text, QStringLiteral("TXT"), QStringLiteral("txt"), QStringLiteral("制表符分隔的文本")},
        {batch::TableFormat::Workbook, QStringLiteral("XLSX"), QStringLiteral("xlsx"), QStringLiteral("Excel 工作簿")},
    };
    return types;
}

int outputTypeIndex(const QString &path)
{
    const std::optional<batch::TableFormat> format = batch::outputFormatOf(path);
    for (int index = 0; format && index < outputTypes().size(); ++index) {
        if (outputTypes().at(index).format == *format)
            return index;
    }
    return -1;
}

QString withExtension(const QString &path, const OutputType &type)
{
    // Only an extension that names a listed type is cut, together with its dot; a name with any
    // other extension keeps it, and the new one is added after it.
    const QString base = outputTypeIndex(path) >= 0 ? path.chopped(QFileInfo(path).suffix().size() + 1) : path;
    return base + u'.' + type.extension;
}

} // namespace qivaro::ui
