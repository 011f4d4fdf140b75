#include "app/windowprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace qivaro::app {

int startBatchWindow(char *[])
{
    // Windows has no exec: the window runs as a process of its own, in the
    // same folder, and the command's console closes behind it.
    const QString program = batchWindowProgram();
    if (!QProcess::startDetached(program, QCoreApplication::arguments().mid(1), QDir::currentPath()))
        return batchWindowFailed(program);
    return 0;
}

} // namespace qivaro::app
