#pragma once
// Leading spaces, as region names and birthday texts shed them before they are
// shown or recorded.

#include <QStringView>

namespace qivaro {

// text without the space characters (U+0020) at its start; tabs and
// ideographic spaces stay.
//   withoutLeadingSpaces(u"  市辖区") == u"市辖区"
//   withoutLeadingSpaces(u"\u3000市辖区") == u"\u3000市辖区"
QStringView withoutLeadingSpaces(QStringView text);

} // namespace qivaro
