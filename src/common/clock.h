#pragma once
// The clock seam: both clock labels and every history record read the time
// here, so tests can fix it.

#include <QDateTime>
#include <functional>

namespace qivaro::clock {

QDateTime now();

// Replaces the system clock; an empty function restores it.
void setNowForTesting(std::function<QDateTime()> now);

// The system locale's short date, one space, the time with hours, minutes and
// seconds, e.g. "2026/12/12 23:45:17" under zh_CN.
QString dateTimeText(const QDateTime &moment);
QString dateTimeText();

} // namespace qivaro::clock
