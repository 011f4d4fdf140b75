#pragma once
// The batch window's program, which qivaro-batch hands over to: the program
// beside it, in a build and when installed.

#include <QString>

namespace qivaro::app {

// Runs the batch window's program with the command's arguments: on Linux in
// this process's place (argv as main() got it), the call then never
// returning; on Windows as a process of its own, returning 0. When it cannot
// be started, says so on standard error and returns 1.
int startBatchWindow(char *argv[]);

// Where the window's program lies.
QString batchWindowProgram();

// What the command says when the window's program cannot be started.
int batchWindowFailed(const QString &program);

} // namespace qivaro::app
