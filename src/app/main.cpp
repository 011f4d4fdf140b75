// Qivaro: upgrades 15-digit resident identity numbers to 18 digits and
// decodes and checks both forms.

#include "ui/kit/icons.h"
#include "ui/kit/songfont.h"
#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>

int main(int argc, char *argv[])
{
    // A write past the file-size limit (ulimit -f) fails and is taken back
    // like any failed write, rather than ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Qivaro"));
    application.setWindowIcon(qivaro::ui::icons::query());
    // Controls without a font of their own use the interface font of a
    // Chinese desktop.
    application.setFont(qivaro::ui::songFont(9));

    // Message boxes answer 是 / 否 / 确定 whatever the system's language.
    QTranslator qtChinese;
    if (qtChinese.load(QStringLiteral("qtbase_zh_CN"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtChinese);

    qivaro::ui::MainWindow mainWindow;
    mainWindow.startUp();
    return application.exec();
}
