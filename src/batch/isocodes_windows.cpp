/*
 * Builds iso-codes data paths under share/, one folder above the executable's own folder.
 */
#include "batch/isocodes.h"

#include <QCoreApplication>

namespace qivaro::batch {

QString isoCodesFile(const QString &relativePath)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + relativePath;
}

} // namespace qivaro::batch
