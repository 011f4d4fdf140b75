#include "rules/regionstoday.h"

#include <QFile>
#include <QHash>

namespace qivaro::rules {

namespace {
// Lines of the built-in text source: a header, then a code, a tab and the
// codes in use today separated by ";".
QHash<QString, QStringList> readCodesToday()
{
    QFile source(QStringLiteral(":/qivaro/regions-today.tsv"));
    if (!source.open(QIODevice::ReadOnly))
        qFatal("the built-in list of region codes in use today is missing");
    QHash<QString, QStringList> today;
    const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const qsizetype tab = line.indexOf(u'\t');
        today.insert(line.left(tab), line.mid(tab + 1).split(u';', Qt::SkipEmptyParts));
    }
    return today;
}
} // namespace

QStringList regionCodesToday(QStringView code)
{
    // Read once, on first use; thread-safe, and never changed afterwards.
    static const QHash<QString, QStringList> today = readCodesToday();
    return today.value(code.toString());
}

} // namespace qivaro::rules
