#include "history/hostviewer.h"

#include <QProcess>

namespace qivaro::history {

// The desktop's own program for the file's type shows the history files.
bool startTextViewer(const QString &path)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

} // namespace qivaro::history
