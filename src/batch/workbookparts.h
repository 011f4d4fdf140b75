#pragma once
// Where in an .xlsx archive its worksheets, shared strings and styles lie:
// the package's relationships name the workbook part, the workbook lists its
// sheets in tab order, and the workbook's relationships name each one's file.

#include <QString>
#include <QStringList>
#include <optional>
#include <zip.h>

namespace qivaro::batch {

struct WorkbookParts {
    QStringList sheetNames; // the worksheets, in tab order
    QStringList sheetParts; // the part of each
    QString sharedStrings;  // empty when the workbook has none
    QString styles;         // empty when the workbook has none
    bool date1904 = false;  // dates count from 1904-01-01 rather than 1900
};

// std::nullopt and a one-line reason when the archive is no workbook, holds
// no worksheet, or is damaged or encrypted.
std::optional<WorkbookParts> findWorkbookParts(zip_t *zip, QString *error);

} // namespace qivaro::batch
