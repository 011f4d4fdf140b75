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

} // namespace qivaro::batch
