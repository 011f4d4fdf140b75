#pragma once
// Builds region code files for tests: 128-byte records of "code name" in code
// page 936, padded with filler regions (codes from 900001 up) to the minimum
// size the lookup's search spans.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using Regions = QList<QPair<int, QString>>;

QByteArray regionTable(const Regions &sortedRegions, int minimumRecords = 3505);

// A small table with Beijing's Chaoyang district and Shanghai's Huangpu.
QByteArray sampleRegionTable();
