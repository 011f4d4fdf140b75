// upgradingcopy REGION COUNT: a running copy of the program for the fault
// tests. It starts the main window in the current directory, says "ready",
// and once a line arrives on standard input confirms COUNT upgrades through
// the confirmation dialog, of the numbers numberedOldNumber(REGION, 0..COUNT-1).

#include "drivewindows.h"
#include "numberedupgrade.h"

#include "ui/main/mainwindow.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3)
        return 2;
    const QString region = args[1];
    const int count = args[2].toInt();

    qivaro::ui::MainWindow main;
    main.startUp();
    std::puts("ready");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;

    int confirmed = 0;
    for (int i = 0; i < count; ++i) {
        child<QLineEdit>(&main, drive::EntryBox)->setText(numberedOldNumber(region, i));
        // Runs inside the dialog's modal loop, once it is shown.
        QTimer::singleShot(0, [&confirmed] {
            if (QWidget *jz = visibleWindow(QStringLiteral("jz"))) {
                child<QPushButton>(jz, drive::Correct)->click();
                ++confirmed;
            }
        });
        child<QPushButton>(&main, drive::UpgradeButton)->click();
    }
    return confirmed == count ? 0 : 1;
}
