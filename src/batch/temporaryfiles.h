#pragma once
// The temporary files of the results being written, known to the whole
// process so that an early end removes them instead of leaving a hidden,
// half-written file beside the result: on POSIX systems a signal (SIGTERM,
// SIGINT, SIGHUP) or exit() from elsewhere, as Qt does when the display goes
// away; on Windows Ctrl+C, Ctrl+Break, a closed console window, a logout or a
// shutdown. Registering and removing are lock-free.

#include <QString>

namespace qivaro::batch::temporaryfiles {

// How many temporary files may be registered at once; a further one is
// still written, only not removed at an early end.
constexpr int Capacity = 16;

// path, open as descriptor, is removed if the process ends early. (Windows
// removes no file that is open, so there the descriptor is closed first.)
void add(const QString &path, int descriptor);
// path is no longer temporary: renamed into place or removed.
void remove(const QString &path);

// Installs the handlers of an early end that remove every registered file
// and then let the process end as it would have, and an exit handler that
// removes them too.
void removeOnAbnormalEnd();

// Puts back the default actions of the ending signals, for a child process
// (POSIX systems) that must not remove its parent's files.
void restoreDefaultSignals();

} // namespace qivaro::batch::temporaryfiles
