#pragma once
// The temporary working folder a harness runs in: made on first use under
// $TMPDIR and the current directory from then on, as the program's own
// working folder is. It goes when the process ends normally.

#include "workfolder.h"

inline WorkFolder &harnessFolder()
{
    static WorkFolder folder;
    return folder;
}
