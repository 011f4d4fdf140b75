/*
 * Reads each <si> item of the shared strings part into one joined text with a list of end offsets,
 * and cuts a string back out by its index.
 */
#include "batch/sharedstrings.h"

#include "batch/failures.h"
#include "batch/stringitem.h"
#include "batch/zipentry.h"

#include <QXmlStreamReader>

namespace qivaro::batch {

bool SharedStrings::read(ZipEntry &part, QString *error)
{
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        m_text += readStringItem(xml);
        m_ends.append(m_text.size());
        // Checked after each item, counting two bytes a character plus one offset per string, so
        // reading stops as soon as the cap is passed.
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
    // String i runs from the end of string i-1, or from 0 for the first, up to m_ends[i].
    const qsizetype start = index == 0 ? 0 : m_ends[index - 1];
    return QString(m_text.constData() + start, m_ends[index] - start);
}

} // namespace qivaro::batch
