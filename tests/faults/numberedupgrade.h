#pragma once
// The old numbers a running copy upgrades: one region code, then a birthday and
// a sequence number made from the index, distinct for indexes below 16800.

#include <QString>

inline QString numberedOldNumber(const QString &region, int index)
{
    const int year = 50 + index / 336;
    const int month = 1 + index % 12;
    const int day = 1 + index / 12 % 28;
    const int sequence = index % 1000;
    return region + QStringLiteral("%1%2%3%4")
                        .arg(year, 2, 10, QLatin1Char('0'))
                        .arg(month, 2, 10, QLatin1Char('0'))
                        .arg(day, 2, 10, QLatin1Char('0'))
                        .arg(sequence, 3, 10, QLatin1Char('0'));
}
