// bench_lookup_reads TABLE COUNT [NUMBER]: looks NUMBER (default 110105) up
// COUNT times in TABLE and prints the last address, so that
//   strace -c -e trace=read,pread64 bench_lookup_reads TABLE COUNT
// run with COUNT 0 and COUNT N tells the read calls per lookup.

#include "rules/regionlookup.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_lookup_reads TABLE COUNT [NUMBER]\n");
        return 2;
    }
    const QString table = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    const QString number = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("110105");
    std::optional<QString> address;
    for (int i = 0; i < count; ++i)
        address = qivaro::rules::lookupRegion(number, table);
    std::printf("%s\n", address ? qPrintable(*address) : "(no lookup or failed)");
    return 0;
}
