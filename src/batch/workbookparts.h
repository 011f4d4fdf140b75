#pragma once
// Where in an .xlsx archive its first worksheet and its shared strings lie:
// the package's relationships name the workbook part, the workbook lists its
// sheets in tab order, and the workbook's relationships name each one's file.

#include <QString>
#include <optional>
#include <zip.h>

namespace qivaro::batch {

struct WorkbookParts {
    QString firstWorksheet;
    QString sharedStrings; // empty when the workbook has none
};

// std::nullopt and a one-line reason when the archive is no workbook, holds
// no worksheet, or is damaged or encrypted.
std::optional<WorkbookParts> findWorkbookParts(zip_t *zip, QString *error);

} // namespace qivaro::batch
