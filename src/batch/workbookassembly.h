#pragma once
// The last step of writing a workbook, the one that takes longest: libxlsxwriter
// reads back every row written so far and compresses the sheet into the zip
// archive, seconds for a million rows, with no way to stop it. On POSIX
// systems it runs in a child process of its own, so that cancelling stops it
// at once (the child is killed) and whatever it held open goes with it.
// Windows has no fork: there it runs in this process to its end, and a cancel
// that came meanwhile throws the finished result away.

#include <xlsxwriter.h>

#include <atomic>

namespace qivaro::batch {

enum class Assembly { Written, Failed, DiskFull, Cancelled };

// Closes workbook into its file and waits for it; cancel (may be null) is
// looked at meanwhile or, on Windows, once it is done. The file of rows must
// be flushed first. Where the assembly ran in this process it freed the
// workbook, and workbook is set to null; otherwise this process's copy is
// left to be freed.
Assembly assembleWorkbook(lxw_workbook *&workbook, const std::atomic_bool *cancel);

} // namespace qivaro::batch
