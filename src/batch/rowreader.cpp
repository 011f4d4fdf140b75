/*
 * Defaults for readers: no sheet can be selected, and a chunk is filled from next() row by row up
 * to RowChunk::Rows, then sealed; false when no row was read.
 */
#include "batch/rowreader.h"

namespace qivaro::batch {

bool RowReader::selectSheet(int) { return false; }

bool RowReader::nextRows(RowChunk &chunk)
{
    chunk.clear();
    Row row;
    while (chunk.size() < RowChunk::Rows && next(row))
        chunk.addRow(row);
    chunk.seal();
    return !chunk.isEmpty();
}

} // namespace qivaro::batch
