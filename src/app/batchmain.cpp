// qivaro-batch: upgrades and checks a whole column of identity numbers. With
// arguments it is a command; without, it opens the batch window.

#include "batch/commandline.h"
#include "ui/batch/batchwindow.h"
#include "ui/kit/desktopapplication.h"
#include "ui/kit/icons.h"

#include <csignal>

int main(int argc, char *argv[])
{
    // A write past the file-size limit (ulimit -f) fails like any failed
    // write, and the result's temporary file is taken back, rather than the
    // signal ending the program and leaving it behind.
    std::signal(SIGXFSZ, SIG_IGN);

    if (argc > 1) {
        QCoreApplication application(argc, argv);
        return qivaro::batch::runCommandLine(application.arguments());
    }
    QApplication application(argc, argv);
    qivaro::ui::prepareApplication(application, QStringLiteral("Qivaro"), qivaro::ui::icons::batch());
    qivaro::ui::BatchWindow window;
    window.showModeless();
    return application.exec();
}
