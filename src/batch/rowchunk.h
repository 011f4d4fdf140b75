#pragma once
// Rows read together and handed on as one: the cells of every row, row after
// row, with the texts a reader decoded kept in one buffer that the cells
// point into, so that reading a row makes no text of its own.

#include "batch/cell.h"

#include <span>
#include <vector>

namespace qivaro::batch {

class RowChunk {
public:
    // How many rows a reader puts in a chunk, the last one of an input
    // excepted: enough that the threads hand chunks on some five hundred
    // times a million rows (chunks of 1024 rows, waking threads twice as
    // often, took some 8 % longer).
    static constexpr qsizetype Rows = 2048;

    RowChunk() = default;
    RowChunk(RowChunk &&other) noexcept { *this = std::move(other); }
    RowChunk &operator=(RowChunk &&other) noexcept;

    // Adding rows, cell by cell. A cell's characters are written into
    // textRoom(), then addCell(characters) makes a cell of as many as were
    // written there.
    // Room for that many characters more at the end of the chunk's text,
    // until the next call.
    char16_t *textRoom(qsizetype characters)
    {
        if (m_textUsed + characters > m_text.size())
            growText(characters);
        return m_textData + m_textUsed;
    }
    void addCell(qsizetype characters, bool storedAsNumber)
    {
        if (characters > 0)
            m_spans.push_back({qsizetype(m_cells.size()), m_textUsed, characters});
        m_textUsed += characters;
        m_cells.emplace_back().storedAsNumber = storedAsNumber;
    }
    // A cell with a text of its own.
    void addCell(const Cell &cell) { m_cells.push_back(cell); }
    void addEmptyCells(qsizetype count)
    {
        if (count > 0)
            m_cells.resize(m_cells.size() + size_t(count));
    }
    void endRow() { m_rowEnds.push_back(qsizetype(m_cells.size())); }
    // A whole row of cells with texts of their own.
    void addRow(std::span<const Cell> cells);
    // The cells of the row being added so far.
    qsizetype cellsInRow() const { return qsizetype(m_cells.size()) - (m_rowEnds.empty() ? 0 : m_rowEnds.back()); }

    // Done adding: the cells' texts point into the chunk's text from now on,
    // which no longer changes. A chunk may be moved; the cells keep pointing
    // at the text.
    void seal();

    qsizetype size() const { return qsizetype(m_rowEnds.size()); }
    bool isEmpty() const { return m_rowEnds.empty(); }
    std::span<const Cell> row(qsizetype index) const
    {
        const qsizetype begin = index == 0 ? 0 : m_rowEnds[size_t(index - 1)];
        return std::span<const Cell>(m_cells.data() + begin, size_t(m_rowEnds[size_t(index)] - begin));
    }
    // Empties the chunk for new rows.
    void clear() { *this = RowChunk(); }
    // Makes room for as many cells and characters as other holds: chunks
    // of a table tend to be alike, and growing row by row copies them over.
    void reserveLike(const RowChunk &other);

private:
    void growText(qsizetype characters);

    // A cell whose text lies in m_text, until seal() points it there.
    struct TextSpan {
        qsizetype cell;
        qsizetype from;
        qsizetype size;
    };

    QString m_text;                // its first m_textUsed characters are the cells' texts
    char16_t *m_textData = nullptr; // m_text's characters, written through
    qsizetype m_textUsed = 0;
    std::vector<Cell> m_cells;
    std::vector<qsizetype> m_rowEnds; // where each row's cells end in m_cells
    std::vector<TextSpan> m_spans;
};

// The cells of a chunk's row with texts of their own, to outlive the chunk.
Row ownedRow(std::span<const Cell> cells);

} // namespace qivaro::batch
