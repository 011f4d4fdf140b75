// bench_rules: median time per call of lookupRegion, over every code of the
// shipped region table (the file opened and closed on each call, as the
// windows call it), and of checkChar.

#include "samples.h"

#include "rules/idrules.h"
#include "rules/regionlookup.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace qivaro::rules;
using Clock = std::chrono::steady_clock;

namespace {
// Each code is looked up this many times, so benchLookup collects codes.size() × 5 samples.
constexpr int LookupPasses = 5;
constexpr int CheckBatches = 301;
constexpr int CheckBatchSize = 1000;

// Keeps fractions of a nanosecond as a double, which the per-call averages of benchCheckChar need.
double nanoseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::nano>(d).count();
}

void benchLookup(const QStringList &codes)
{
    std::vector<double> samples;
    // Reserving up front keeps reallocation out of the loop that alternates timing and pushing.
    samples.reserve(size_t(codes.size()) * LookupPasses);
    int notFound = 0;
    for (int pass = 0; pass < LookupPasses; ++pass) {
        for (const QString &code : codes) {
            const Clock::time_point start = Clock::now();
            const std::optional<QString> address = lookupRegion(code);
            samples.push_back(nanoseconds(Clock::now() - start));
            // Only an empty optional is fatal; an answer of RegionNotFound is still a value and is
            // counted below.
            if (!address)
                qFatal("lookup of %s failed", qPrintable(code));
            // Counted on the first pass only, so each missing code counts once rather than five
            // times.
            if (pass == 0 && *address == RegionNotFound)
                ++notFound;
        }
    }
    std::printf("lookupRegion: %zu calls over %lld codes (%d not found), "
                "median %.2f us, p90 %.2f us, p99 %.2f us\n",
                samples.size(), qlonglong(codes.size()), notFound,
                percentile(samples, 0.5) / 1000, percentile(samples, 0.9) / 1000,
                percentile(samples, 0.99) / 1000);
}

void benchCheckChar(const QStringList &codes)
{
    // The bodies are built before any timing, so only checkChar falls inside the clock.
    std::vector<QString> bodies;
    for (const QString &code : codes)
        bodies.push_back(upgradeBody(code + QStringLiteral("491231002")));
    std::vector<double> samples;
    qsizetype sink = 0;
    for (int batch = 0; batch < CheckBatches; ++batch) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < CheckBatchSize; ++i)
            sink += checkChar(bodies[size_t(i) % bodies.size()]).size();
        // One sample is a batch's time divided by its 1000 calls, giving nanoseconds per call.
        samples.push_back(nanoseconds(Clock::now() - start) / CheckBatchSize);
    }
    std::printf("checkChar: %d batches of %d calls, median %.1f ns per call (sink %lld)\n",
                CheckBatches, CheckBatchSize, percentile(samples, 0.5), qlonglong(sink));
}
} // namespace

int main()
{
    const QString table = QString::fromUtf8(QIVARO_REGION_TABLE);
    const QStringList codes = regionCodes(table);
    // lookupRegion(number) reads the table in the current directory.
    QDir::setCurrent(QFileInfo(table).absolutePath());
    benchLookup(codes);
    benchCheckChar(codes);
    return 0;
}
