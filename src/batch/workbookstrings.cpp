/*
 * Decodes the text of workbook strings. Both escape functions share one _xHHHH_ pattern and return
 * text without "_x" as it is; readStringItem gathers an item's <t> text and unescapes it, and
 * SharedStrings::read packs every <si> into one QString with an end offset per string, which at()
 * slices.
 */
#include "batch/workbookstrings.h"

#include "batch/failures.h"
#include "batch/zipentry.h"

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
    if (!mayHoldEscape(text))
        return text;
    QString plain;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : escapedCharacter().globalMatch(text)) {
        plain += QStringView(text).sliced(copied, match.capturedStart() - copied);
        // The four digits are one UTF-16 code unit: "a_x0041_b" gives "aAb".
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
    // \1 keeps the four digits, so "_x0041_" becomes "_x005F_x0041_", which unescapes back to
    // "_x0041_".
    return protectedText.replace(escapedCharacter(), QStringLiteral("_x005F_x\\1_"));
}

QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    // depth starts at 1 for the item and reaches 0 at its end element; <t> and <rPh> are read
    // whole and never change it.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else
                ++depth; // a run, or its properties
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return unescapeWorkbookText(text);
}

bool SharedStrings::read(ZipEntry &part, QString *error)
{
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        m_text += readStringItem(xml);
        m_ends.append(m_text.size());
        // Checked after each string, counting the UTF-16 text and one offset per string.
        if (m_text.size() * qsizetype(sizeof(QChar)) + m_ends.size() * qsizetype(sizeof(qsizetype)) > MaxBytes) {
            *error = failure::workbookTooLarge();
            return false;
        }
    }
    if (xml.hasError()) {
        *error = part.failure().isEmpty() ? failure::damagedWorkbook() : part.failure();
        return false;
    }
    return true;
}

QString SharedStrings::at(qsizetype index) const
{
    // For strings "ab" and "c", m_text is "abc" and m_ends is [2, 3], so index 1 starts at 2 and
    // is 1 long.
    const qsizetype start = index == 0 ? 0 : m_ends[index - 1];
    return QString(m_text.constData() + start, m_ends[index] - start);
}

} // namespace qivaro::batch
