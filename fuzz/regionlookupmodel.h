#pragma once
// The region lookup done the plain way, as its steps are written: one record
// read at a time, each record's text decoded whole before its code and name
// are taken from the decoded characters, the scan starting at the province
// record itself and stopping by moving its index to the end. The harness
// holds the real lookup to the same answer on every file.

#include <QByteArrayView>
#include <QString>

// The address lookupRegion gives for number on a file holding fileBytes.
QString plainRegionLookup(QStringView number, QByteArrayView fileBytes);
