#pragma once
// One cell of an input table as a reader hands it on, and one row of them.

#include <QList>
#include <QString>

namespace qivaro::batch {

struct Cell {
    QString text;
    // The cell held a number, not text: a workbook's numeric cell, or a
    // CSV/text cell written in a spreadsheet's exponent form (1.10105E+17).
    // Its text is the number as the file stored it.
    bool storedAsNumber = false;

    friend bool operator==(const Cell &, const Cell &) = default;
};

using Row = QList<Cell>;

} // namespace qivaro::batch
