/*
 * Moves, grows, seals and copies row chunks. While rows are added, each cell with text is recorded
 * as a span of one growing buffer. seal() turns each span into a QString that views that buffer.
 * ownedRow() copies a row's texts for use after the chunk is gone.
 */
#include "batch/rowchunk.h"

namespace qivaro::batch {

RowChunk &RowChunk::operator=(RowChunk &&other) noexcept
{
    // The text's characters stay where they are: the cells of a sealed
    // chunk point at them.
    m_text = std::move(other.m_text);
    // other is left with no buffer and nothing used, so its next textRoom() grows a fresh buffer
    // rather than write into the moved text.
    m_textData = std::exchange(other.m_textData, nullptr);
    m_textUsed = std::exchange(other.m_textUsed, 0);
    m_cells = std::move(other.m_cells);
    m_rowEnds = std::move(other.m_rowEnds);
    m_spans = std::move(other.m_spans);
    other.m_text = QString();
    other.m_cells.clear();
    other.m_rowEnds.clear();
    other.m_spans.clear();
    return *this;
}

void RowChunk::growText(qsizetype characters)
{
    constexpr qsizetype Least = 4096;
    // Grows to the largest of double, what is needed and 4096: with 4000 of 4096 used and 200 more
    // asked, 8192.
    m_text.resize(qMax(qMax(2 * m_text.size(), m_textUsed + characters), Least));
    // Resizing may move the characters, so the pointer that textRoom() writes through is taken
    // again.
    m_textData = reinterpret_cast<char16_t *>(m_text.data());
}

void RowChunk::addRow(std::span<const Cell> cells)
{
    for (const Cell &cell : cells)
        addCell(cell);
    endRow();
}

void RowChunk::seal()
{
    // fromRawData copies nothing, so the cells share m_text's characters.
    for (const TextSpan &span : m_spans)
        m_cells[size_t(span.cell)].text = QString::fromRawData(reinterpret_cast<const QChar *>(m_textData) + span.from, span.size);
    m_spans.clear();
}

void RowChunk::reserveLike(const RowChunk &other)
{
    if (other.m_textUsed > m_text.size()) {
        m_text.resize(other.m_textUsed);
        m_textData = reinterpret_cast<char16_t *>(m_text.data());
    }
    m_cells.reserve(other.m_cells.size());
    m_rowEnds.reserve(other.m_rowEnds.size());
    m_spans.reserve(other.m_cells.size()); // the spans of a sealed chunk are gone: one a cell at most
}

Row ownedRow(std::span<const Cell> cells)
{
    Row row(qsizetype(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        row[qsizetype(i)] = cells[i];
        // Copying the characters detaches the text from the chunk's buffer, which a copied Cell
        // would still view.
        row[qsizetype(i)].text = QString(cells[i].text.constData(), cells[i].text.size());
    }
    return row;
}

} // namespace qivaro::batch
