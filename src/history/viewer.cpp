/*
 * Builds the history file's full path under the current directory and gives it to the function set
 * for testing when one is set, otherwise to the host's text viewer.
 */
#include "history/history.h"

#include "common/workdir.h"
#include "history/hostviewer.h"

namespace qivaro::history {

namespace {
std::function<bool(const QString &)> &testViewer()
{
    // Empty until setViewerForTesting stores a function; made once, on first use.
    static std::function<bool(const QString &)> viewer;
    return viewer;
}
} // namespace

bool viewHistory(const QString &fileName)
{
    const QString path = workFilePath(fileName);
    return testViewer() ? testViewer()(path) : startTextViewer(path);
}

void setViewerForTesting(std::function<bool(const QString &path)> viewer)
{
    testViewer() = std::move(viewer);
}

} // namespace qivaro::history
