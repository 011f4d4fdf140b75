#pragma once
// Rows read together and handed on as one: the cells of every row, row after
// row, with the texts a reader decoded kept in one buffer that the cells
// point into, so that reading a row makes no text of its own.

#include "batch/cell.h"

#include <span>

namespace qivaro::batch {

class RowChunk {
public:
    // How many rows a reader puts in a chunk, the last one of an input
    // excepted: enough that the threads hand chunks on some five hundred
    // times a million rows (chunks of 1024 rows, waking threads twice as
    // often, took some 8 % longer).
    static constexpr qsizetype Rows = 2048;

    // Adding rows, cell by cell. A cell's text goes at the end of text(),
    // then addCell(from) makes a cell of what runs from there to its end.
    // Texts go in as characters: a text that points into another chunk,
    // appended to an empty text(), would be shared, not copied.
    QString &text() { return m_text; }
    void addCell(qsizetype from, bool storedAsNumber);
    // A cell with a text of its own.
    void addCell(const Cell &cell);
    void addEmptyCells(qsizetype count);
    void endRow();
    // A whole row of cells with texts of their own.
    void addRow(std::span<const Cell> cells);
    // The cells of the row being added so far.
    qsizetype cellsInRow() const { return m_cells.size() - m_rowEnds.value(m_rowEnds.size() - 1, 0); }

    // Done adding: the cells' texts point into text() from now on, which no
    // longer changes. A chunk may be moved; the cells keep pointing at the
    // text.
    void seal();

    qsizetype size() const { return m_rowEnds.size(); }
    bool isEmpty() const { return m_rowEnds.isEmpty(); }
    std::span<const Cell> row(qsizetype index) const;
    // Empties the chunk for new rows.
    void clear();
    // Makes room for as many cells and characters as other holds: chunks
    // of a table tend to be alike, and growing row by row copies them over.
    void reserveLike(const RowChunk &other);

private:
    // A cell whose text lies in m_text, until seal() points it there.
    struct TextSpan {
        qsizetype cell;
        qsizetype from;
        qsizetype size;
    };

    QString m_text;
    QList<Cell> m_cells;
    QList<qsizetype> m_rowEnds; // where each row's cells end in m_cells
    QList<TextSpan> m_spans;
};

// The cells of a chunk's row with texts of their own, to outlive the chunk.
Row ownedRow(std::span<const Cell> cells);

} // namespace qivaro::batch
