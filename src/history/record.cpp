#include "history/history.h"

#include "common/codepage936.h"
#include "common/leadingspaces.h"

namespace qivaro::history {

namespace {
// One line of a record: the text between double quotation marks, then CR LF.
// Nothing inside the text is escaped, but no text breaks its line: carriage
// returns and line feeds in it are left out, as a single-line box leaves
// them out of what is pasted into it.
void appendLine(QByteArray &out, QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    out += '"';
    out += toCodePage936(text);
    out += "\"\r\n";
}
} // namespace

QByteArray formatRecord(const HistoryRecord &record, const QString &dateTimeText)
{
    QByteArray out;
    appendLine(out, QStringLiteral("时间：  ") + dateTimeText);
    if (record.oldNumber)
        appendLine(out, QStringLiteral("旧身份证号：") + *record.oldNumber);
    if (record.newNumber)
        appendLine(out, QStringLiteral("新身份证号：") + *record.newNumber);
    appendLine(out, QStringLiteral("地址：  ") + record.address);
    appendLine(out, QStringLiteral("生日：  ") + withoutLeadingSpaces(record.birthday).toString());
    appendLine(out, QStringLiteral("性别：  ") + record.sex);
    appendLine(out, QString(30, QLatin1Char('-')));
    return out;
}

} // namespace qivaro::history
