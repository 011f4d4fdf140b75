#pragma once
// The progress bar a batch run draws on a terminal: rows done, rows per
// second and time left, redrawn in place at most ten times a second.

#include <QElapsedTimer>
#include <cstdio>

namespace qivaro::app {

class ProgressBar {
public:
    explicit ProgressBar(FILE *terminal);

    void update(qint64 rows, double fraction);
    // Clears the bar's line.
    void finish();

private:
    FILE *m_terminal;
    QElapsedTimer m_started;
    qint64 m_lastDrawn = -1;
};

} // namespace qivaro::app
