/*
 * Slices off leading U+0020 characters; the result views text, and an all-space text gives an
 * empty view.
 */
#include "common/leadingspaces.h"

namespace qivaro {

QStringView withoutLeadingSpaces(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.sliced(start);
}

} // namespace qivaro
