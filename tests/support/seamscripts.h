#pragma once
// Stand-ins for the clock and the text viewer, each in place while it lives.

#include "common/clock.h"
#include "history/history.h"

#include <QStringList>

// Records the paths the text viewer is started on; fails when told to.
class ViewerScript {
public:
    explicit ViewerScript(bool starts = true)
    {
        qivaro::history::setViewerForTesting([this, starts](const QString &path) {
            paths.append(path);
            return starts;
        });
    }
    ~ViewerScript() { qivaro::history::setViewerForTesting({}); }
    QStringList paths;
};

// Fixes the clock for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime &moment)
    {
        qivaro::clock::setNowForTesting([moment] { return moment; });
    }
    ~FixedClock() { qivaro::clock::setNowForTesting({}); }
};
