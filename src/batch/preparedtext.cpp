#include "batch/preparedtext.h"

#include "batch/delimitedtextwriter.h"

namespace qivaro::batch {

PreparedText::PreparedText(QString from)
    : text(std::move(from))
    , utf8(text.toUtf8())
    , asIs(writtenAsIs(text))
{
}

} // namespace qivaro::batch
