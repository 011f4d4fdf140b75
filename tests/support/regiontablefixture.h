#pragma once
// Region code files for the tests, built record by record with the rules' own
// record writer. table() puts the records a test cares about at record 1753,
// where the binary search over records 1 to 3505 looks first, between filler
// records coded 000001 before and 999999 after, so that the codes ascend over
// the whole table.

#include <QByteArray>
#include <QList>
#include <QString>

namespace fixture {

// A proper 128-byte record holding text: the code, one space, the name.
QByteArray record(const QString &text);

// A 128-byte record with any value type and byte count before bytes.
QByteArray rawRecord(quint16 type, quint16 count, const QByteArray &bytes);

// count records "code 填充".
QList<QByteArray> fillers(const QString &code, int count);

// The file bytes of records in the given order.
QByteArray file(const QList<QByteArray> &records);

// A table of total records with middle starting at record 1753.
QByteArray table(const QList<QByteArray> &middle, int total = 3505);

// A small table with Beijing's Chaoyang district and Shanghai's Huangpu at its
// start, padded to the 3505 records the search spans with fillers coded from
// 900001 up.
QByteArray sampleTable();

} // namespace fixture
