/*
 * Picks the number column and the header flag from the first rows of a table. chooseColumns first
 * measures the widest row. It then resolves a column the user named, by a number counted from 1 or
 * by header text in the first row, or else falls back to the column with the most number-like
 * cells. The header flag comes from the choice or, when unset, from the first row's cell in that
 * column. numberLikeColumns and numberShare use the same number-likeness test, to list columns and
 * to measure the chosen column below the header.
 */
#include "batch/columnlayout.h"

#include "batch/cellhygiene.h"
#include "batch/failures.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
// A cell counts when the spreadsheet lost digits of it, so a number stored as a number still votes
// for its column, or when its cleaned text looks like a number.
bool looksLikeNumberCell(const Cell &cell)
{
    return lostDigits(cell) || looksLikeNumber(cleanNumberText(cell.text));
}

// The column in which most cells look like numbers, the leftmost of equals;
// -1 when no cell does.
int detectNumberColumn(const QList<Row> &rows, int width)
{
    // width must be at least the longest row's size, as chooseColumns passes it, for
    // counts[column] to stay in range.
    QList<int> counts(width, 0);
    for (const Row &row : rows) {
        for (int column = 0; column < row.size(); ++column)
            counts[column] += looksLikeNumberCell(row[column]);
    }
    // max_element returns the first of equal maxima, so the leftmost column wins a tie; width 0
    // gives cend and so -1.
    const auto best = std::max_element(counts.cbegin(), counts.cend());
    return best == counts.cend() || *best == 0 ? -1 : int(best - counts.cbegin());
}

// The column of the first row whose text is name; -1 when none.
int headerColumn(const QList<Row> &rows, const QString &name)
{
    if (rows.isEmpty())
        return -1;
    const Row &first = rows.first();
    for (int column = 0; column < first.size(); ++column) {
        // Both sides are trimmed, so a first-row cell " 号码 " matches a column asked for as "号码".
        if (first[column].text.trimmed() == name.trimmed())
            return column;
    }
    return -1;
}

bool firstRowIsHeader(const QList<Row> &rows, int column)
{
    // A column past the first row's end, possible when a later row is wider, makes no header.
    if (rows.isEmpty() || column >= rows.first().size())
        return false;
    return looksLikeHeader(rows.first()[column]);
}
} // namespace

QList<int> numberLikeColumns(const QList<Row> &firstRows)
{
    QList<int> columns;
    for (const Row &row : firstRows) {
        for (int column = 0; column < row.size(); ++column) {
            if (!columns.contains(column) && looksLikeNumberCell(row[column]))
                columns.append(column);
        }
    }
    // Columns are found in the order rows reveal them; sorting puts them in column order, e.g.
    // found 3 then 0 gives [0, 3].
    std::sort(columns.begin(), columns.end());
    return columns;
}

std::optional<ColumnLayout> chooseColumns(const QList<Row> &firstRows, const ColumnChoice &choice, QString *error)
{
    ColumnLayout layout;
    for (const Row &row : firstRows)
        layout.width = std::max(layout.width, int(row.size()));

    if (choice.column) {
        bool isNumber = false;
        const int number = choice.column->toInt(&isNumber);
        if (isNumber) {
            // A column number outside 1..width becomes -1 and so the no-such-column failure, e.g.
            // 3 in a table 2 wide.
            layout.numberColumn = number >= 1 && number <= layout.width ? number - 1 : -1;
            layout.header = choice.header.value_or(layout.numberColumn >= 0
                                                   && firstRowIsHeader(firstRows, layout.numberColumn));
        } else {
            // A column named by its header text: the first row is the header.
            layout.numberColumn = choice.header == false ? -1 : headerColumn(firstRows, *choice.column);
            layout.header = true;
        }
        if (layout.numberColumn < 0) {
            *error = failure::noSuchColumn(*choice.column);
            return std::nullopt;
        }
        return layout;
    }

    const int column = detectNumberColumn(firstRows, layout.width);
    if (column < 0) {
        *error = failure::noNumberColumn();
        return std::nullopt;
    }
    layout.numberColumn = column;
    layout.header = choice.header.value_or(firstRowIsHeader(firstRows, column));
    return layout;
}

} // namespace qivaro::batch

namespace qivaro::batch {

ColumnShare numberShare(const QList<Row> &firstRows, const ColumnLayout &layout)
{
    ColumnShare share;
    // The header row is skipped; rows too short to reach the column and blank cells count as
    // neither filled nor numbers.
    for (qsizetype i = layout.header ? 1 : 0; i < firstRows.size(); ++i) {
        if (layout.numberColumn < 0 || layout.numberColumn >= firstRows[i].size())
            continue;
        const Cell &cell = firstRows[i][layout.numberColumn];
        if (cell.text.trimmed().isEmpty())
            continue;
        ++share.filled;
        share.numbers += looksLikeNumberCell(cell);
    }
    return share;
}

} // namespace qivaro::batch
