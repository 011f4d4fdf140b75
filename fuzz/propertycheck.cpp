/*
 * Reports a property that does not hold on stderr, with its detail as UTF-8, and aborts so the
 * input is recorded as a crash.
 */
#include "propertycheck.h"

#include <cstdio>
#include <cstdlib>

void checkProperty(bool holds, const char *property, const QString &detail)
{
    if (holds)
        return;
    // Written whole: the texts may hold NUL characters.
    const QByteArray bytes = detail.toUtf8();
    std::fprintf(stderr, "property broken: %s\n", property);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::abort();
}
