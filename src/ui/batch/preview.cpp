/*
 * Serves an input's first rows to a table view. show() keeps the header row and at most
 * PreviewRows rows below it. Counts, cells and row headings skip the header row when the layout
 * has one, so the view lists data rows numbered as in the file.
 */
#include "ui/batch/preview.h"

#include <QFont>

namespace qivaro::ui {

namespace {
QString headerText(const QList<batch::Row> &firstRows, const batch::ColumnLayout &layout, int column)
{
    // There is no heading without a header row, or where the header row is shorter than the
    // layout.
    if (!layout.header || firstRows.isEmpty() || column >= firstRows.first().size())
        return {};
    return firstRows.first().at(column).text.trimmed();
}

QString columnLabel(int column)
{
    return QStringLiteral("第 %1 列").arg(column + 1);
}
} // namespace

QStringList columnNames(const QList<batch::Row> &firstRows, const batch::ColumnLayout &layout)
{
    QStringList names;
    for (int column = 0; column < layout.width; ++column) {
        const QString header = headerText(firstRows, layout, column);
        names << (header.isEmpty() ? columnLabel(column) : columnLabel(column) + QStringLiteral("：") + header);
    }
    return names;
}

void PreviewModel::show(const QList<batch::Row> &rows, const batch::ColumnLayout &layout, int firstRowNumber)
{
    beginResetModel();
    // One row more than PreviewRows, to leave room for a header row.
    m_rows = rows.mid(0, PreviewRows + 1);
    m_layout = layout;
    m_firstRowNumber = firstRowNumber;
    endResetModel();
}

int PreviewModel::rowCount(const QModelIndex &parent) const
{
    // Clamped so that an empty or header-only input shows no rows: with a header and 1 row, 1 - 1
    // = 0.
    return parent.isValid() ? 0 : qBound(0, int(m_rows.size()) - firstShown(), PreviewRows);
}

int PreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_layout.width;
}

QVariant PreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const batch::Row &row = m_rows.at(firstShown() + index.row());
        // Rows can be shorter than the layout's width; missing cells show empty.
        return index.column() < row.size() ? row.at(index.column()).text : QString();
    }
    if (role == Qt::BackgroundRole && index.column() == m_layout.numberColumn)
        return NumberColumnColour;
    return {};
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(m_firstRowNumber + firstShown() + section) : QVariant();
    if (role == Qt::DisplayRole) {
        const QString header = headerText(m_rows, m_layout, section);
        return header.isEmpty() ? columnLabel(section) : columnLabel(section) + u'\n' + header;
    }
    if (role == Qt::FontRole && section == m_layout.numberColumn) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

} // namespace qivaro::ui
