#include "batch/rowchunk.h"

namespace qivaro::batch {

void RowChunk::addCell(qsizetype from, bool storedAsNumber)
{
    const qsizetype size = m_text.size() - from;
    if (size > 0)
        m_spans.append({m_cells.size(), from, size});
    m_cells.emplaceBack().storedAsNumber = storedAsNumber;
}

void RowChunk::addCell(const Cell &cell) { m_cells.append(cell); }

void RowChunk::addEmptyCells(qsizetype count) { m_cells.resize(m_cells.size() + count); }

void RowChunk::endRow() { m_rowEnds.append(m_cells.size()); }

void RowChunk::addRow(std::span<const Cell> cells)
{
    for (const Cell &cell : cells)
        addCell(cell);
    endRow();
}

void RowChunk::seal()
{
    for (const TextSpan &span : std::as_const(m_spans))
        m_cells[span.cell].text = QString::fromRawData(m_text.constData() + span.from, span.size);
    m_spans.clear();
}

std::span<const Cell> RowChunk::row(qsizetype index) const
{
    const qsizetype begin = index == 0 ? 0 : m_rowEnds[index - 1];
    return std::span<const Cell>(m_cells.constData() + begin, size_t(m_rowEnds[index] - begin));
}

void RowChunk::clear() { *this = RowChunk(); }

void RowChunk::reserveLike(const RowChunk &other)
{
    m_text.reserve(other.m_text.size());
    m_cells.reserve(other.m_cells.size());
    m_rowEnds.reserve(other.m_rowEnds.size());
    m_spans.reserve(other.m_cells.size()); // the spans of a sealed chunk are gone: one a cell at most
}

Row ownedRow(std::span<const Cell> cells)
{
    Row row(qsizetype(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        row[qsizetype(i)] = cells[i];
        row[qsizetype(i)].text = QString(cells[i].text.constData(), cells[i].text.size());
    }
    return row;
}

} // namespace qivaro::batch
