#pragma once
// The last step of writing a workbook, the one that takes longest: libxlsxwriter
// reads back every row written so far and compresses the sheet into the zip
// archive, seconds for a million rows, with no way to stop it. It runs in a
// child process of its own, so that cancelling stops it at once (the child is
// killed) and whatever it held open goes with it.

#include <xlsxwriter.h>

#include <atomic>

namespace qivaro::batch {

enum class Assembly { Written, Failed, DiskFull, Cancelled };

// Closes workbook into its file in a child process and waits for it; cancel
// (may be null) is looked at every few milliseconds meanwhile. The file of rows
// must be flushed first; this process's copy of workbook is left to be freed.
Assembly assembleWorkbook(lxw_workbook *workbook, const std::atomic_bool *cancel);

} // namespace qivaro::batch
