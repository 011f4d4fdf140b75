#pragma once
// A whole table read for the tests, as the batch reads it.

#include "batch/tablefiles.h"

#include <QList>
#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(qivaro::batch::TableFormat)

struct Table {
    QList<qivaro::batch::Row> rows;
    QString error; // from opening or from reading
};

Table readTable(const QString &path, std::optional<qivaro::batch::TextEncoding> encoding = std::nullopt);
// The same table as batch work reads it: the first rows one by one, then
// the rest in chunks.
Table readTableInChunks(const QString &path, qsizetype firstRows);

// The texts of the cells, row by row.
QList<QStringList> texts(const QList<qivaro::batch::Row> &rows);

// Where each cell was stored as a number: '#' for such a cell, '.' for any
// other, a string per row.
QStringList numberMarks(const QList<qivaro::batch::Row> &rows);

// Test data columns format and name: each output format, with a file name of
// its own.
void addOutputFormats();
