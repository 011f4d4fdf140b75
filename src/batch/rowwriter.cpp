/*
 * Default RowWriter members: texts written as one row, and encoded rows refused.
 */
#include "batch/rowwriter.h"

namespace qivaro::batch {

bool RowWriter::write(const QStringList &cells)
{
    OutputRow row;
    row.cells.reserve(cells.size());
    for (const QString &text : cells)
        row.cells.append(Cell{text});
    // Width equals the cell count, so no empty cells pad the row.
    row.width = cells.size();
    return write(row);
}

bool RowWriter::writeEncoded(const EncodedRows &) { return false; }

} // namespace qivaro::batch
