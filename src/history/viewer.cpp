#include "history/history.h"

#include "common/workdir.h"

#include <QProcess>

namespace qivaro::history {

namespace {
std::function<bool(const QString &)> &testViewer()
{
    static std::function<bool(const QString &)> viewer;
    return viewer;
}

// The desktop's own viewer for the file's type. The path goes over as one
// argument, never through a shell, so spaces and shell characters in the
// current directory's name reach the viewer as they are.
bool startHostViewer(const QString &path)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}
} // namespace

bool viewPath(const QString &path)
{
    return testViewer() ? testViewer()(path) : startHostViewer(path);
}

bool viewHistory(const QString &fileName)
{
    return viewPath(workFilePath(fileName));
}

void setViewerForTesting(std::function<bool(const QString &path)> viewer)
{
    testViewer() = std::move(viewer);
}

} // namespace qivaro::history
