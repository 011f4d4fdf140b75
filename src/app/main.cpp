// Qivaro: upgrades 15-digit resident identity numbers to 18 digits and
// decodes and checks both forms.

#include "common/sysio.h"
#include "ui/kit/desktopapplication.h"
#include "ui/kit/icons.h"
#include "ui/main/mainwindow.h"

int main(int argc, char *argv[])
{
    qivaro::sysio::prepareProcess();

    QApplication application(argc, argv);
    qivaro::ui::prepareApplication(application, QStringLiteral("Qivaro"), qivaro::ui::icons::query());

    qivaro::ui::MainWindow mainWindow;
    mainWindow.startUp();
    return application.exec();
}
