#pragma once
// Stand-ins for the clock and the text viewer, each in place while it lives.

#include "common/clock.h"
#include "history/history.h"

#include <QStringList>
#include <functional>

// Records the paths a seam that shows a file is asked to show, through the
// seam's setter install; says the program started unless told it fails.
template <void (*install)(std::function<bool(const QString &path)>)>
class PathScript {
public:
    explicit PathScript(bool starts = true)
    {
        install([this, starts](const QString &path) {
            paths.append(path);
            return starts;
        });
    }
    ~PathScript() { install({}); }
    PathScript(const PathScript &) = delete;
    PathScript &operator=(const PathScript &) = delete;
    QStringList paths;
};

// The text viewer of the history files.
using ViewerScript = PathScript<qivaro::history::setViewerForTesting>;

// Fixes the clock for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime &moment)
    {
        qivaro::clock::setNowForTesting([moment] { return moment; });
    }
    ~FixedClock() { qivaro::clock::setNowForTesting({}); }
};
