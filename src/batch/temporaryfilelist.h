#pragma once
// The list of registered temporary files that the platform's handlers of an
// early end walk (temporaryfiles_posix.cpp, temporaryfiles_windows.cpp).

#include <QByteArray>
#include <QString>

namespace qivaro::batch::temporaryfiles {

// The name of path as the platform's removal call takes it, its terminating
// zero included (one byte on POSIX systems, one UTF-16 unit on Windows).
QByteArray nativeName(const QString &path);

// Calls removeOne for every registered file. It neither allocates nor locks,
// so a signal handler may call it.
void forEachRegistered(void (*removeOne)(const char *name, int descriptor));

} // namespace qivaro::batch::temporaryfiles
