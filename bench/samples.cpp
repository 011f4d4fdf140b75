/*
 * Turns a region table file into the list of its six-character codes, one per fixed-size record,
 * and picks a percentile of benchmark samples by partial sorting rather than a full sort.
 */
#include "samples.h"

#include "rules/regionrecord.h"

#include <QFile>
#include <algorithm>

using qivaro::rules::RegionRecordSize;

QStringList regionCodes(const QString &tablePath)
{
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(tablePath));
    const QByteArray bytes = file.readAll();
    QStringList codes;
    // A trailing piece shorter than RegionRecordSize is not read as a record.
    for (qsizetype at = 0; at + RegionRecordSize <= bytes.size(); at += RegionRecordSize) {
        const QByteArrayView record = QByteArrayView(bytes).sliced(at, RegionRecordSize);
        codes.append(QString::fromLatin1(qivaro::rules::regionRecordText(record).first(6)));
    }
    return codes;
}

double percentile(std::vector<double> samples, double p)
{
    // The index rounds down: with 5 samples and p 0.5, at is 0.5 * 4 = 2, the third smallest
    // value.
    const auto at = samples.begin() + std::ptrdiff_t(p * double(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}
