/*
 * Turns rows done, input fraction read and elapsed time into a rate and a time-left estimate.
 */
#include "batch/progressrate.h"

namespace qivaro::batch {

ProgressRate progressRate(qint64 rows, double fraction, qint64 elapsedMs)
{
    // A millisecond at least, so that a zero elapsed time does not divide by zero.
    const double seconds = qMax(elapsedMs, qint64(1)) / 1000.0;
    ProgressRate rate;
    rate.rowsPerSecond = qint64(rows / seconds);
    if (fraction > 0.01)
        rate.secondsLeft = qint64(seconds * (1 - fraction) / fraction);
    return rate;
}

} // namespace qivaro::batch
