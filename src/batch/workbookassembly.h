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
#include <cstdio>

namespace qivaro::batch {

enum class Assembly { Written, Failed, DiskFull, Cancelled };

// Closes workbook into its file and waits for it; cancel (may be null) is
// looked at meanwhile or, on Windows, once it is done. The file of rows must
// be flushed first. Where the assembly ran in this process it freed the
// workbook, and workbook is set to null; otherwise this process's copy is
// left to be freed.
Assembly assembleWorkbook(lxw_workbook *&workbook, const std::atomic_bool *cancel);

// Closes the file of rows of a workbook given up. On POSIX systems it is
// deleted already and closing it frees its space, which takes a tenth of a
// second or more for a large file: that happens on a thread of its own, so a
// cancelled run does not wait. Windows deletes it only when it is closed,
// and it must be gone with the run: there it is closed at once.
void releaseRowsFile(FILE *rows);

} // namespace qivaro::batch
