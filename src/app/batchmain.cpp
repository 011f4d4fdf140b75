// qivaro-batch: upgrades and checks a whole column of identity numbers.

#include "batch/commandline.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return qivaro::batch::runCommandLine(app.arguments());
}
