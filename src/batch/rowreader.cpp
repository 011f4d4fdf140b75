#include "batch/rowreader.h"

namespace qivaro::batch {

bool RowReader::selectSheet(int) { return false; }

bool RowReader::nextRows(RowChunk &chunk)
{
    chunk.clear();
    Row row;
    while (chunk.size() < RowChunk::Rows && next(row)) {
        for (const Cell &cell : std::as_const(row))
            chunk.addCell(cell);
        chunk.endRow();
    }
    chunk.seal();
    return !chunk.isEmpty();
}

} // namespace qivaro::batch
