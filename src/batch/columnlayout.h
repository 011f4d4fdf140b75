#pragma once
// Which column of a table holds the numbers, and whether its first row is a
// header, decided from the first rows: asked for by the user, or detected.

#include "batch/cell.h"

#include <QString>
#include <optional>

namespace qivaro::batch {

struct ColumnChoice {
    // A header text, or a column number counted from 1; unset: the column in
    // which most cells look like numbers.
    std::optional<QString> column;
    // Unset: a header when the first row's cell in the number column is no
    // number and mostly not digits ("身份证号码", "身份证号码(18位)").
    std::optional<bool> header;
};

struct ColumnLayout {
    int numberColumn = 0; // counted from 0
    bool header = false;
    int width = 0; // the most cells any of the first rows holds
};

// The columns of firstRows in which some cell looks like an identity number,
// in order: the columns a result keeps as text in a spreadsheet.
QList<int> numberLikeColumns(const QList<Row> &firstRows);

// The layout of a table whose first rows are firstRows; std::nullopt and a
// one-line reason in *error for a column that the table does not have, a
// header asked for by name in a table said to have none, or no column with
// any number in it.
std::optional<ColumnLayout> chooseColumns(const QList<Row> &firstRows, const ColumnChoice &choice, QString *error);

// Of the cells below the header in layout's number column, how many hold
// something and how many of those look like identity numbers: a column
// chosen by hand may hold none.
struct ColumnShare {
    int filled = 0;
    int numbers = 0;
};
ColumnShare numberShare(const QList<Row> &firstRows, const ColumnLayout &layout);

} // namespace qivaro::batch
