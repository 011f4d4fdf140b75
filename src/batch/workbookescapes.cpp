/*
 * Decodes _xHHHH_ escapes in workbook text into characters. To protect text, it escapes the
 * underscore of each such sequence as _x005F_, so unescaping gives the sequence back as written.
 */
#include "batch/workbookescapes.h"

#include <QRegularExpression>

namespace qivaro::batch {

namespace {
const QRegularExpression &escapedCharacter()
{
    static const QRegularExpression pattern(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    return pattern;
}

bool mayHoldEscape(const QString &text) { return text.contains(QLatin1String("_x")); }
} // namespace

QString unescapeWorkbookText(const QString &text)
{
    // Text without "_x" holds no escape and is returned untouched.
    if (!mayHoldEscape(text))
        return text;
    QString plain;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : escapedCharacter().globalMatch(text)) {
        plain += QStringView(text).sliced(copied, match.capturedStart() - copied);
        plain += QChar(char16_t(match.capturedView(1).toUShort(nullptr, 16)));
        copied = match.capturedEnd();
    }
    plain += QStringView(text).sliced(copied);
    return plain;
}

QString protectWorkbookText(const QString &text)
{
    if (!mayHoldEscape(text))
        return text;
    QString protectedText = text;
    // "_x0041_" becomes "_x005F_x0041_", which unescapes to "_x0041_" rather than "A".
    return protectedText.replace(escapedCharacter(), QStringLiteral("_x005F_x\\1_"));
}

} // namespace qivaro::batch
