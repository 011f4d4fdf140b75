#pragma once
// What the benchmarks share: the codes of a region table to look up, and the
// percentiles of what they measured.

#include <QString>
#include <QStringList>
#include <vector>

// The six-digit code of every record of the region table at tablePath, in
// file order; ends the benchmark when the table cannot be read.
QStringList regionCodes(const QString &tablePath);

// The value below which the fraction p of samples lie (0.5 for the median).
double percentile(std::vector<double> samples, double p);
