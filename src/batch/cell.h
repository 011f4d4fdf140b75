#pragma once
// One cell of an input table as a reader hands it on, and one row of them.

#include <QList>
#include <QString>

namespace qivaro::batch {

struct Cell {
    // The cell as the file stores it: its text, or a number's value
    // ("14611", "0.05", "4.40183198404296E+17").
    QString text;
    // The cell held a number, not text: a workbook's numeric cell, or a
    // CSV/text cell written in a spreadsheet's exponent form (1.10105E+17).
    bool storedAsNumber = false;
    // A workbook's numeric cell: the text the sheet shows when that is not
    // text ("1940-01-01", "¥1,000.50", "5%"), and the code of its number
    // format ("yyyy-mm-dd", "General"), so that a result shows the cell as the
    // user saw it. Both empty for any other cell.
    QString shown;
    QString numberFormat;

    // The cell as a person sees it.
    const QString &displayed() const { return shown.isEmpty() ? text : shown; }

    friend bool operator==(const Cell &, const Cell &) = default;
};

using Row = QList<Cell>;

} // namespace qivaro::batch

// Its texts may move in memory as they are: rows grow without a copy per cell.
Q_DECLARE_TYPEINFO(qivaro::batch::Cell, Q_RELOCATABLE_TYPE);
