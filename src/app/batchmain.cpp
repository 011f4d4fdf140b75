// qivaro-batch: upgrades and checks a whole column of identity numbers. With
// arguments it is a command; without, it opens the batch window.

#include "app/console.h"
#include "batch/commandline.h"
#include "common/sysio.h"
#include "ui/batch/batchwindow.h"
#include "ui/kit/desktopapplication.h"
#include "ui/kit/icons.h"

int main(int argc, char *argv[])
{
    qivaro::sysio::prepareProcess();

    if (argc > 1) {
        QCoreApplication application(argc, argv);
        return qivaro::batch::runCommandLine(application.arguments());
    }
    qivaro::closeOwnConsole();
    QApplication application(argc, argv);
    qivaro::ui::prepareApplication(application, QStringLiteral("Qivaro"), qivaro::ui::icons::batch());
    qivaro::ui::BatchWindow window;
    window.showModeless();
    return application.exec();
}
