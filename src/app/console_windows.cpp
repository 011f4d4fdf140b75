#include "app/console.h"

#include <windows.h>

namespace qivaro {

// A console that lists this process alone was made for it; one typed in
// lists the shell too, and stays.
void closeOwnConsole()
{
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) == 1)
        ::FreeConsole();
}

} // namespace qivaro
