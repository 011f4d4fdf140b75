// qivaro-batch-window: the batch window, as qivaro-batch starts it when it is
// run without arguments or with --window and the files a file manager hands
// over. A program of its own, so that the command does not load Qt's window
// libraries (some 5 ms of every run's start).

#include "batch/temporaryfiles.h"
#include "common/sysio.h"
#include "ui/batch/batchwindow.h"
#include "ui/kit/desktopapplication.h"
#include "ui/kit/icons.h"

int main(int argc, char *argv[])
{
    qivaro::sysio::prepareProcess();
    qivaro::sysio::keepFreedMemory();
    // Ended by a signal, a logout or a lost display, the window removes the
    // temporary file of the result it was writing.
    qivaro::batch::temporaryfiles::removeOnAbnormalEnd();

    QApplication application(argc, argv);
    qivaro::ui::prepareApplication(application, QStringLiteral("Qivaro"), qivaro::ui::icons::batch());
    qivaro::ui::BatchWindow batchWindow;
    batchWindow.showModeless();
    QStringList files = application.arguments().mid(1);
    if (!files.isEmpty() && files.front() == u"--window")
        files.removeFirst();
    batchWindow.openInputs(files);
    return application.exec();
}
