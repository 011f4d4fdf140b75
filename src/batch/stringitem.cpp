/*
 * Walks a string item's child elements, keeping <t> text and skipping phonetic guides, then
 * decodes escapes in the joined text.
 */
#include "batch/stringitem.h"

#include "batch/workbookescapes.h"

namespace qivaro::batch {

QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    // readElementText and skipCurrentElement consume their own end tags, so only the item's
    // closing tag brings depth to 0.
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

} // namespace qivaro::batch
