#pragma once
// A workbook's XML writes characters that XML cannot hold (most control
// characters) as _xHHHH_, the four hex digits of the UTF-16 code unit, and
// so writes an underscore that would begin such a form as _x005F_.

#include <QString>

namespace qivaro::batch {

// text as the workbook's XML holds it, with every _xHHHH_ turned back into
// its character.
QString unescapeWorkbookText(const QString &text);

// text with the underscore of every literal _xHHHH_ in it written as _x005F_,
// so that reading gives the text back. libxlsxwriter escapes the control
// characters itself but leaves such underscores alone.
QString protectWorkbookText(const QString &text);

} // namespace qivaro::batch
