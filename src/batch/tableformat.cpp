/*
 * Recognizes the standard-stream name and maps each encoding enumerator to the lower-case name
 * used on the command line and in the summary.
 */
#include "batch/tableformat.h"

namespace qivaro::batch {

bool isStandardStream(const QString &path)
{
    // Only the exact one-character name matches; "./-" names an ordinary file.
    return path == QLatin1String("-");
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("utf-8");
    case TextEncoding::Gb18030:
        return QStringLiteral("gb18030");
    case TextEncoding::Utf16Le:
        return QStringLiteral("utf-16le");
    case TextEncoding::Utf16Be:
        return QStringLiteral("utf-16be");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

QString encodingName(OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Utf8:
        return QStringLiteral("utf-8");
    case OutputEncoding::Gbk:
        return QStringLiteral("gbk");
    case OutputEncoding::Gb18030:
        return QStringLiteral("gb18030");
    }
    return {};
}

} // namespace qivaro::batch
