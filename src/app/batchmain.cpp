// qivaro-batch: upgrades and checks a whole column of identity numbers. With
// arguments it is a command; without, or with --window and the files a file
// manager hands over, it opens the batch window.

#include "app/commandline.h"
#include "app/console.h"
#include "batch/temporaryfiles.h"
#include "common/sysio.h"
#include "ui/batch/batchwindow.h"
#include "ui/kit/desktopapplication.h"
#include "ui/kit/icons.h"

#include <cstring>

int main(int argc, char *argv[])
{
    // A write past the file-size limit fails like any failed write, and the
    // result's temporary file is taken back, rather than the signal ending
    // the program and leaving it behind.
    qivaro::sysio::prepareProcess();
    qivaro::sysio::keepFreedMemory();
    // Ended by a signal, a logout or a lost display, the command and the
    // window remove the temporary file of the result they were writing.
    qivaro::batch::temporaryfiles::removeOnAbnormalEnd();

    const bool window = argc == 1 || std::strcmp(argv[1], "--window") == 0;
    if (!window) {
        QCoreApplication application(argc, argv);
        return qivaro::app::runCommandLine(application.arguments());
    }
    qivaro::closeOwnConsole();
    QApplication application(argc, argv);
    qivaro::ui::prepareApplication(application, QStringLiteral("Qivaro"), qivaro::ui::icons::batch());
    qivaro::ui::BatchWindow batchWindow;
    batchWindow.showModeless();
    batchWindow.openInputs(application.arguments().mid(2));
    return application.exec();
}
