#pragma once
// How fast a batch run goes and how long it has left, for the progress shown
// on a terminal and in the batch window alike.

#include <QtGlobal>
#include <optional>

namespace qivaro::batch {

struct ProgressRate {
    qint64 rowsPerSecond = 0;
    // Unknown until a hundredth of the input has been read.
    std::optional<qint64> secondsLeft;
};

// The rate of a run that has done rows and read fraction of its input in
// elapsedMs milliseconds.
//   progressRate(50000, 0.25, 2000) == {25000, 6}
ProgressRate progressRate(qint64 rows, double fraction, qint64 elapsedMs);

} // namespace qivaro::batch
