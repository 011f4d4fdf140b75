#pragma once
// Small .xlsx workbooks for the reader tests: their XML parts written into a
// zip archive with libzip, the way a spreadsheet program lays them out.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace workbook {

using Parts = QList<QPair<QString, QByteArray>>; // name in the archive, bytes

// The parts of a workbook whose first worksheet holds sheetData (the XML
// inside <sheetData>) and, when sharedStrings is not empty, a shared strings
// part holding it (the XML inside <sst>).
Parts parts(const QByteArray &sheetData, const QByteArray &sharedStrings = {});

// The parts of a workbook of several sheets, each a name and its sheetData,
// in tab order; styles, when not empty, is the XML inside <styleSheet>;
// date1904 makes its dates count from 1904.
using Sheets = QList<QPair<QString, QByteArray>>;
Parts parts(const Sheets &sheets, const QByteArray &sharedStrings, const QByteArray &styles = {},
            bool date1904 = false);

// Writes the parts, deflated, as a zip archive at path; with a password,
// every part is encrypted (AES-256).
void writeZip(const QString &path, const Parts &parts, const char *password = nullptr);

// The bytes of a workbook made by parts() and writeZip().
QByteArray bytes(const QByteArray &sheetData, const QByteArray &sharedStrings = {});

} // namespace workbook
