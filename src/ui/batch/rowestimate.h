#pragma once
// How many rows an input holds, guessed before a run from its size and the
// length of its first rows, so that a result too long for a workbook is
// known before the run rather than at its end.

#include "batch/cell.h"
#include "batch/rowreader.h"

namespace qivaro::ui {

// The most rows a worksheet holds, the header row included.
constexpr qint64 WorksheetRows = 1048576;

// The rows of a text input of fileSize bytes whose first rows
// (read in full unless all of the file) are firstRows; -1 for a workbook,
// whose sheet never holds more than a worksheet does.
qint64 estimatedRows(qint64 fileSize, const QList<batch::Row> &firstRows, const batch::InputDescription &description);

} // namespace qivaro::ui
