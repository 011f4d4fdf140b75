#pragma once
// The console of qivaro-batch, which is a command and, without arguments, a
// window. On Windows it is built as a console program, so that the command
// reports to the console it was typed in and the console waits for it; the
// batch window, started from the Start menu, would get a console window of
// its own beside it, which closeOwnConsole() closes (console_windows.cpp).
// Elsewhere there is nothing to close (console_posix.cpp).

namespace qivaro {

// Lets go of the console when the program is the only one using it.
void closeOwnConsole();

} // namespace qivaro
