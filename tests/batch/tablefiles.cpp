/*
 * Test helpers that read a whole table through the batch RowReader and turn its rows into plain
 * strings for comparison. A table can be read row by row, or the way batch work reads it: first a
 * run of single rows, then chunks. Whatever the reader reports when opening or after reading ends
 * in Table::error, and rows read before a failure stay in Table::rows.
 */
#include "tablefiles.h"

using namespace qivaro::batch;

Table readTable(const QString &path, std::optional<TextEncoding> encoding)
{
    Table table;
    const std::unique_ptr<RowReader> reader = openRowReader(path, ReaderOptions{encoding}, &table.error);
    // A null reader returns the table with no rows and with whatever openRowReader left in
    // table.error.
    if (!reader)
        return table;
    for (Row row; reader->next(row);)
        table.rows.append(row);
    // The error is taken only once next has returned false, so it reflects both a clean end and a
    // failure partway through.
    table.error = reader->error();
    return table;
}

Table readTableInChunks(const QString &path, qsizetype firstRows)
{
    Table table;
    const std::unique_ptr<RowReader> reader = openRowReader(path, ReaderOptions{}, &table.error);
    if (!reader)
        return table;
    Row row;
    // The size test comes before next, so no row is read and lost once firstRows rows are held.
    // With firstRows = 3, exactly three rows are read singly before the chunks begin.
    while (table.rows.size() < firstRows && reader->next(row))
        table.rows.append(row);
    for (RowChunk chunk; reader->nextRows(chunk);) {
        for (qsizetype i = 0; i < chunk.size(); ++i)
            table.rows.append(ownedRow(chunk.row(i)));
    }
    table.error = reader->error();
    return table;
}

QList<QStringList> texts(const QList<Row> &rows)
{
    QList<QStringList> texts;
    for (const Row &row : rows) {
        QStringList &cells = texts.emplaceBack();
        for (const Cell &cell : row)
            cells.append(cell.text);
    }
    return texts;
}

QStringList numberMarks(const QList<Row> &rows)
{
    QStringList marks;
    for (const Row &row : rows) {
        QString &mark = marks.emplaceBack();
        for (const Cell &cell : row)
            mark += cell.storedAsNumber ? u'#' : u'.';
    }
    return marks;
}

void addOutputFormats()
{
    QTest::addColumn<TableFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("CSV") << TableFormat::Csv << QStringLiteral("out.csv");
    QTest::newRow("text") << TableFormat::Text << QStringLiteral("out.txt");
    QTest::newRow("workbook") << TableFormat::Workbook << QStringLiteral("out.xlsx");
}
