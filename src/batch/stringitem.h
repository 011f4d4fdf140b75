#pragma once
// The text of a workbook's string item: a shared string <si> or an inline
// string <is>, which holds one <t>, or runs <r> of a <t> each, and maybe
// phonetic guides <rPh> that are no part of the text.

#include <QString>
#include <QXmlStreamReader>

namespace qivaro::batch {

// Reads on to the end of the element xml is at the start of, and gives its
// text with escapes decoded. An XML error is left in xml.
QString readStringItem(QXmlStreamReader &xml);

} // namespace qivaro::batch
