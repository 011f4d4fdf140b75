#include "batch/preparedtext.h"

#include "batch/delimitedtextwriter.h"

#include <QStringEncoder>

namespace qivaro::batch {

PreparedText::PreparedText(QString from)
    : text(std::move(from))
    , utf8(text.toUtf8())
    , gb18030(toGb18030(text))
    , asIs(writtenAsIs(text))
{
}

QByteArray toGb18030(QStringView text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

} // namespace qivaro::batch
