#pragma once
// qivaro-batch on the command line: options, the run, a progress bar on a
// terminal, the summary on standard error and the exit status.

#include <QStringList>

namespace qivaro::app {

// Exit statuses.
constexpr int ExitRan = 0;     // the run completed, whatever the numbers were
constexpr int ExitFailed = 1;  // unreadable input or table, unknown column, unwritable output
constexpr int ExitUsage = 2;   // options that do not make sense

// Runs the command for arguments (the program name first).
int runCommandLine(const QStringList &arguments);

} // namespace qivaro::app
