#include "common/workdir.h"

#include <QDir>

namespace qivaro {

// A current directory that has been deleted has no path any more. The name
// alone is then used, which the system looks up in that directory, where
// nothing can be found or made: each use fails as a file failure does, and
// nothing is opened anywhere else (such as at the root of the file system).
QString workFilePath(const QString &relativeName)
{
    const QString current = QDir::currentPath();
    return current.isEmpty() ? relativeName : current + QLatin1Char('/') + relativeName;
}

} // namespace qivaro
