// make-region-table SOURCE.txt OUTPUT.dat
//
// Turns the region text source (UTF-8, one "code name" line per region, in
// ascending code order) into the region code file: one 128-byte record per
// line, in the same order. Stops with a message and no output on a line that
// is not a six-digit code, one space and a name, on codes out of order, on a
// name that does not fit its record, or on fewer lines than the lookup
// searches.

#include "rules/regionrecord.h"

#include <QFile>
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
    if (argc != 3)
        return fail(QStringLiteral("usage: make-region-table SOURCE.txt OUTPUT.dat"));
    const QString sourcePath = QFile::decodeName(argv[1]);
    const QString outputPath = QFile::decodeName(argv[2]);

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(sourcePath));
    const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n', Qt::SkipEmptyParts);

    QByteArray table;
    QString previousCode;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = QStringLiteral("%1 line %2").arg(sourcePath).arg(i + 1);
        const QStringView code = QStringView(line).left(6);
        if (!isSixDigits(code) || line.size() < 8 || line[6] != u' ')
            return fail(where + QStringLiteral(": not \"code name\""));
        if (!previousCode.isEmpty() && code.toString() <= previousCode)
            return fail(where + QStringLiteral(": code not above the one before"));
        const std::optional<QByteArray> record = makeRegionRecord(code, QStringView(line).sliced(7));
        if (!record)
            return fail(where + QStringLiteral(": name not code page 936 or too long"));
        table += *record;
        previousCode = code.toString();
    }
    if (lines.size() < MinimumRecords)
        return fail(QStringLiteral("%1: %2 regions, the table needs at least %3")
                        .arg(sourcePath).arg(lines.size()).arg(MinimumRecords));

    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(table) != table.size() || !output.commit())
        return fail(QStringLiteral("cannot write %1").arg(outputPath));
    return 0;
}
