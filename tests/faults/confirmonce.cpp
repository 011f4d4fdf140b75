// Linked with the program's own main() (src/app/main.cpp), unchanged, into a
// copy of the program for the fault tests: hooked in when the QApplication
// is made, it waits for the event loop, then upgrades drive::Female through
// the windows, answering "正    确", prints the list's first old number as
// "recent NUMBER" and ends the program.

#include "drivewindows.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {
void confirmOnce()
{
    QWidget *main = visibleWindow(QStringLiteral("main"));
    if (!main) {
        QCoreApplication::exit(2);
        return;
    }
    child<QLineEdit>(main, drive::EntryBox)->setText(drive::Female);
    // Runs inside the dialog's modal loop, once it is shown.
    QTimer::singleShot(0, [] {
        if (QWidget *jz = visibleWindow(QStringLiteral("jz")))
            child<QPushButton>(jz, drive::Correct)->click();
    });
    child<QPushButton>(main, drive::UpgradeButton)->click();
    child<QPushButton>(main, drive::RecentListButton)->click();
    QWidget *list = visibleWindow(QStringLiteral("list"));
    std::printf("recent %s\n",
                list ? qPrintable(child<QLineEdit>(list, drive::FirstOldNumber)->text().trimmed()) : "-");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void confirmOnceWhenRunning()
{
    QTimer::singleShot(0, confirmOnce);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(confirmOnceWhenRunning)
