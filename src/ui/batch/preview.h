#pragma once
// The preview of an input's first rows: the cells as they stand in the file,
// the header row as the column headings when there is one, the number column
// picked out, so a person sees which column will be judged. A model, so that
// a wide table costs nothing until it is shown.

#include "batch/cell.h"
#include "batch/columnlayout.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

namespace qivaro::ui {

// How many rows below the header the preview shows.
constexpr int PreviewRows = 20;

// The colour the number column is highlighted in.
inline const QColor NumberColumnColour(255, 236, 150);

// The name of each column for the column chooser: "第 2 列", with the
// header's text when there is one ("第 2 列：身份证号码").
QStringList columnNames(const QList<batch::Row> &firstRows, const batch::ColumnLayout &layout);

class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows rows under layout; the first of them is row firstRowNumber of
    // the file, counted from 1.
    void show(const QList<batch::Row> &rows, const batch::ColumnLayout &layout, int firstRowNumber);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The cell's text; the number column's background.
    QVariant data(const QModelIndex &index, int role) const override;
    // Columns: "第 2 列" and the header's text below; the number column in
    // bold. Rows: their number in the file.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int firstShown() const { return m_layout.header ? 1 : 0; }

    QList<batch::Row> m_rows;
    batch::ColumnLayout m_layout;
    int m_firstRowNumber = 1;
};

} // namespace qivaro::ui
