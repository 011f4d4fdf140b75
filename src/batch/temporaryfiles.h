#pragma once
// The temporary files of the results being written, known to the whole
// process so that an end by a signal (SIGTERM, SIGINT, SIGHUP) or by exit()
// from elsewhere, as Qt does when the display goes away, removes them instead
// of leaving a hidden, half-written file beside the result. Registering and
// removing are lock-free; the signal handler only calls unlink().

#include <QByteArray>

namespace qivaro::batch::temporaryfiles {

// How many temporary files may be registered at once; a further one is
// still written, only not removed by a signal.
constexpr int Capacity = 16;

// path (as the file system names it) is removed if the process ends early.
void add(const QByteArray &path);
// path is no longer temporary: renamed into place or removed.
void remove(const QByteArray &path);

// Installs the handlers of SIGTERM, SIGINT and SIGHUP that remove every
// registered file and then end the process by that signal, and an exit
// handler that removes them too.
void removeOnAbnormalEnd();

// Puts back the default actions of those signals, for a child process that
// must not remove its parent's files.
void restoreDefaultSignals();

} // namespace qivaro::batch::temporaryfiles
