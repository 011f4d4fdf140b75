/*
 * Encodes a prepared text once, in UTF-8 and GB18030, and notes whether writers take it unquoted.
 */
#include "batch/preparedtext.h"

#include "batch/delimitedtextwriter.h"
#include "common/gb18030.h"

namespace qivaro::batch {

PreparedText::PreparedText(QString from)
    : text(std::move(from))
    , utf8(text.toUtf8())
    , gb18030(toGb18030(text))
    , asIs(writtenAsIs(text))
{
}

} // namespace qivaro::batch
