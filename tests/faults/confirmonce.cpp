// Linked with the program's own main() (src/app/main.cpp), unchanged, into a
// copy of the program for the fault tests: hooked in when the QApplication
// is made, it waits for the event loop, then upgrades 110105491231002 through
// the windows, answering "正    确", prints the list's first old number as
// "recent NUMBER" and ends the program.

#include "guitest.h"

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
    child<QLineEdit>(main, "Text1")->setText(QStringLiteral("110105491231002"));
    // Runs inside the dialog's modal loop, once it is shown.
    QTimer::singleShot(0, [] {
        if (QWidget *jz = visibleWindow(QStringLiteral("jz")))
            child<QPushButton>(jz, "Command1")->click();
    });
    child<QPushButton>(main, "up")->click();
    child<QPushButton>(main, "day")->click();
    QWidget *list = visibleWindow(QStringLiteral("list"));
    std::printf("recent %s\n", list ? qPrintable(child<QLineEdit>(list, "Text1")->text().trimmed()) : "-");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void confirmOnceWhenRunning()
{
    QTimer::singleShot(0, confirmOnce);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(confirmOnceWhenRunning)
