#include "propertycheck.h"

#include <cstdio>
#include <cstdlib>

void checkProperty(bool holds, const char *property, const QString &detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.toUtf8().constData());
    std::abort();
}
