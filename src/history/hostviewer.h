#pragma once
// The host's program that shows a history file, one file per kind of host
// (hostviewer_posix.cpp, hostviewer_windows.cpp). The path goes over as one
// argument, never through a shell, so spaces and shell characters in the
// current directory's name reach the program as they are. It says whether
// the program started.

#include <QString>

namespace qivaro::history {

// The text viewer for a history file.
bool startTextViewer(const QString &path);

} // namespace qivaro::history
