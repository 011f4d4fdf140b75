#pragma once
// The region lookup done the plain way, as its steps are written: one record
// read at a time, each record's text decoded whole before its code and name
// are taken from the decoded characters, the scan starting at the province
// record itself and running to the end of the file or to the record of a
// later province (a code above the province's, ending in 0000); the search spans
// records 1 to 3505 or to the file's last whole record, whichever is more, and
// characters 1-3 + "000" is a target only when digit 3 or 4 is 0. The harness
// holds the real lookup to the same answer on every file.

#include <QByteArrayView>
#include <QString>

// The address lookupRegion gives for number on a file holding fileBytes.
QString plainRegionLookup(QStringView number, QByteArrayView fileBytes);
