/*
 * Turns an .xlsx styles part into a list of format codes indexed by cell style, then renders
 * numeric cell text through formatNumber. read() must run before show(). show() looks up the code
 * for the cell's style and falls back to showAsGeneral for General, empty or out-of-range styles.
 */
#include "batch/numberformats.h"

#include "batch/failures.h"
#include "batch/numberformat.h"
#include "batch/zipentry.h"

#include <QHash>
#include <QXmlStreamReader>

namespace qivaro::batch {

bool NumberFormats::read(ZipEntry &part, bool date1904, QString *error)
{
    m_date1904 = date1904;
    // Custom codes by numFmtId; an xf finds only those declared earlier in the part.
    QHash<int, QString> custom;
    QXmlStreamReader xml(&part);
    bool inCellStyles = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Checked before the StartElement filter, since it is an end tag.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellStyles = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"numFmt") {
            custom.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                          attributes.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            inCellStyles = true;
        } else if (inCellStyles && xml.name() == u"xf") {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            m_codeOfStyle.append(custom.contains(id) ? custom.value(id) : builtInNumberFormat(id));
            if (m_codeOfStyle.size() > 65536)
                break; // a spreadsheet keeps no more styles than this
        }
    }
    if (xml.hasError()) {
        *error = part.failure().isEmpty() ? failure::damagedWorkbook() : part.failure();
        return false;
    }
    return true;
}

void NumberFormats::show(int style, Cell &cell) const
{
    const QString code = style >= 0 && style < m_codeOfStyle.size() ? m_codeOfStyle[style] : QString();
    bool isNumber = false;
    const double value = cell.text.toDouble(&isNumber);
    // Text that is not a number keeps its shown text and number format untouched.
    if (!isNumber)
        return;
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
        showAsGeneral(cell);
        return;
    }
    cell.numberFormat = code;
    cell.shown = formatNumber(value, code, m_date1904);
}

void NumberFormats::showAsGeneral(Cell &cell)
{
    cell.numberFormat = QStringLiteral("General");
    // 0.0500000000000000000007 is 0.05; whole numbers and the exponent form
    // stay as stored.
    if (!cell.text.contains(u'.') || cell.text.contains(u'E', Qt::CaseInsensitive))
        return;
    bool isNumber = false;
    // Example: stored 0.30000000000000004 becomes 0.3 at 15 significant digits.
    const QString general = QString::number(cell.text.toDouble(&isNumber), 'g', 15);
    // shown is written only when parsing succeeded and the rounding changed the text.
    if (isNumber && general != cell.text)
        cell.shown = general;
}

} // namespace qivaro::batch
