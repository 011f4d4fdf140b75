// qivaro-batch: upgrades and checks a whole column of identity numbers. With
// arguments it is a command; without, or with --window and the files a file
// manager hands over, it hands over to the batch window's program.

#include "app/commandline.h"
#include "app/windowprogram.h"
#include "batch/temporaryfiles.h"
#include "common/sysio.h"

#include <QCoreApplication>
#include <cstring>

int main(int argc, char *argv[])
{
    // A write past the file-size limit fails like any failed write, and the
    // result's temporary file is taken back, rather than the signal ending
    // the program and leaving it behind.
    qivaro::sysio::prepareProcess();
    qivaro::sysio::keepFreedMemory();
    // Ended by a signal or a logout, the command removes the temporary file
    // of the result it was writing.
    qivaro::batch::temporaryfiles::removeOnAbnormalEnd();

    QCoreApplication application(argc, argv);
    if (argc == 1 || std::strcmp(argv[1], "--window") == 0)
        return qivaro::app::startBatchWindow(argv);
    return qivaro::app::runCommandLine(application.arguments());
}
