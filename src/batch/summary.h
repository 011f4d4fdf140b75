#pragma once
// The counts of one batch run: rows by verdict, warning and document type.

#include "batch/celljudgement.h"
#include "batch/rowwriter.h"

#include <QList>
#include <QString>
#include <array>

namespace qivaro::batch {

// One count of a run with the text that names it.
struct NamedCount {
    QString name;
    qint64 count = 0;

    friend bool operator==(const NamedCount &, const NamedCount &) = default;
};

struct Summary {
    qint64 rows = 0;       // data rows read, the header row not counted
    qint64 emptyCells = 0; // rows whose number cell was empty
    qint64 upgraded = 0;   // valid 15-digit numbers given their 18-digit form
    std::array<qint64, 5> byFault{};             // indexed by rules::NumberFault
    std::array<qint64, WarningCount> byWarning{}; // indexed by the warning's bit
    std::array<qint64, DocumentTypeCount> byType{}; // indexed by DocumentType
    // Rows with more cells than the table's width: their extra cells went
    // after the result columns.
    qint64 wideRows = 0;
    // What the writer had to change: characters the output encoding cannot
    // hold, written as "?".
    WriteNotes written;
    QString sheet; // the workbook sheet read; empty for text inputs
    double seconds = 0;

    void add(const NumberResult &result);
    // Adds the counts of another part of the same run.
    Summary &operator+=(const Summary &part);
    qint64 count(rules::NumberFault fault) const { return byFault[size_t(fault)]; }

    // The counts by name, for a person to read: the rows by verdict (正确,
    // then each fault) with the empty cells last (空白); each document type;
    // each warning.
    QList<NamedCount> rowCounts() const;
    QList<NamedCount> typeCounts() const;
    QList<NamedCount> warningCounts() const;

    // The lines a person reads at the end of a run, in Chinese:
    //   共 1000 行：正确 900，号码中有非数字 10，…
    // with the sheet read, the over-wide rows and the characters replaced
    // when there are any.
    QString text() const;
};

} // namespace qivaro::batch
