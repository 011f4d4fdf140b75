// make-region-table SOURCE.tsv OUTPUT.dat
//
// Turns the region text source (UTF-8, a header line, then one line per region
// in ascending code order: code, name and where the code first appeared,
// separated by tabs) into the region code file: one 128-byte record per
// region, in the same order. Stops with a message and no output on a line that
// is not a six-digit code, a tab and a name, on codes out of order, on a name
// that does not fit its record, on a region the lookup could not reach (no
// province record before it), or on fewer regions than the lookup searches.

#include "rules/regionrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSaveFile>
#include <QString>

#include <cstdio>

using namespace qivaro::rules;

namespace {
constexpr int MinimumRecords = 3505;

int fail(const QString &message)
{
    std::fprintf(stderr, "make-region-table: %s\n", qPrintable(message));
    return 1;
}

bool isSixDigits(QStringView code)
{
    if (code.size() != 6)
        return false;
    for (QChar ch : code) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // The arguments through Qt, which on Windows reads them as UTF-16: the
    // table's name is Chinese, which the ANSI code page may not hold.
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return fail(QStringLiteral("usage: make-region-table SOURCE.tsv OUTPUT.dat"));
    const QString &sourcePath = arguments[1];
    const QString &outputPath = arguments[2];

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(sourcePath));
    QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || !lines.takeFirst().startsWith(QStringLiteral("code\tname\t")))
        return fail(sourcePath + QStringLiteral(": no header line \"code, name, first_seen\""));

    QByteArray table;
    QString previousCode;
    QSet<QString> provinces; // first two digits of the province records so far
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        const QString where = QStringLiteral("%1 line %2").arg(sourcePath).arg(i + 2);
        if (fields.size() != 3 || !isSixDigits(fields[0]) || fields[1].isEmpty())
            return fail(where + QStringLiteral(": not \"code, name, first_seen\""));
        const QString &code = fields[0];
        if (!previousCode.isEmpty() && code <= previousCode)
            return fail(where + QStringLiteral(": code not above the one before"));
        const QString province = code.left(2);
        if (code.endsWith(QStringLiteral("0000")))
            provinces.insert(province);
        if (!provinces.contains(province))
            return fail(where + QStringLiteral(": no province record before it"));
        const std::optional<QByteArray> record = makeRegionRecord(code, fields[1]);
        if (!record)
            return fail(where + QStringLiteral(": name not code page 936 or too long"));
        table += *record;
        previousCode = code;
    }
    if (lines.size() < MinimumRecords)
        return fail(QStringLiteral("%1: %2 regions, the table needs at least %3")
                        .arg(sourcePath).arg(lines.size()).arg(MinimumRecords));

    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(table) != table.size() || !output.commit())
        return fail(QStringLiteral("cannot write %1").arg(outputPath));
    return 0;
}
