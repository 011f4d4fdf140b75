/*
 * Builds iso-codes data paths under the fixed system folder /usr/share.
 */
#include "batch/isocodes.h"

namespace qivaro::batch {

QString isoCodesFile(const QString &relativePath)
{
    return QStringLiteral("/usr/share/") + relativePath;
}

} // namespace qivaro::batch
