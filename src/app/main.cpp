// Qivaro: upgrades 15-digit resident identity numbers to 18 digits and
// decodes and checks both forms.

#include "ui/kit/desktopapplication.h"
#include "ui/kit/icons.h"
#include "ui/main/mainwindow.h"

#include <csignal>

int main(int argc, char *argv[])
{
    // A write past the file-size limit (ulimit -f) fails and is taken back
    // like any failed write, rather than ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication application(argc, argv);
    qivaro::ui::prepareApplication(application, QStringLiteral("Qivaro"), qivaro::ui::icons::query());

    qivaro::ui::MainWindow mainWindow;
    mainWindow.startUp();
    return application.exec();
}
