// A second running copy for the history tests: appends COUNT numbered records
// tagged TAG to FILE in the current directory once a line arrives on standard
// input, so that two copies can be let go at the same moment.

#include "common/clock.h"
#include "numberedrecord.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString &fileName = args[1];
    const QString &tag = args[2];
    const int count = args[3].toInt();
    qivaro::clock::setNowForTesting(fixedMoment);

    std::puts("ready");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;

    for (int i = 0; i < count; ++i) {
        if (!qivaro::history::appendHistory(fileName, numberedRecord(tag, i)))
            return 1;
    }
    return 0;
}
