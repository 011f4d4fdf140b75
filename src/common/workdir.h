#pragma once
// Every data file lies under the process's current directory, which the
// program never changes. Paths are formed anew each time a file is used.

#include <QString>

namespace qivaro {

// The current directory + the host's separator + relativeName; relativeName
// alone, relative to the current directory, once that has been deleted.
QString workFilePath(const QString &relativeName);

} // namespace qivaro
