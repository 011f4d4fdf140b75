#include "common/workdir.h"

#include <QDir>

namespace qivaro {

QString workFilePath(const QString &relativeName)
{
    return QDir::currentPath() + QLatin1Char('/') + relativeName;
}

} // namespace qivaro
