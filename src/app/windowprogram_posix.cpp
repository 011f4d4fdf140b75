#include "app/windowprogram.h"

#include <QFile>

#include <unistd.h>

namespace qivaro::app {

int startBatchWindow(char *argv[])
{
    // The arguments go on as the command got them, bytes and all: a file
    // manager may hand over names that are no valid text.
    const QString program = batchWindowProgram();
    QByteArray path = QFile::encodeName(program);
    argv[0] = path.data();
    ::execv(path.constData(), argv);
    return batchWindowFailed(program);
}

} // namespace qivaro::app
