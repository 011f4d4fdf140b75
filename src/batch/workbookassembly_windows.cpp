/*
 * Assembles the workbook within this process and closes the file of rows at once.
 */
#include "batch/workbookassembly.h"

#include "common/sysio.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace qivaro::batch {

Assembly assembleWorkbook(lxw_workbook *&workbook, const std::atomic_bool *cancel)
{
    // workbook_close frees the workbook, whatever its outcome.
    const lxw_error closed = workbook_close(std::exchange(workbook, nullptr));
    // errno is read at once, before other calls can change it.
    const int error = errno;
    // A cancel is seen only after the close has finished, and it throws the outcome away.
    if (cancel && cancel->load())
        return Assembly::Cancelled;
    if (closed == LXW_NO_ERROR)
        return Assembly::Written;
    return sysio::isDiskFull(error) ? Assembly::DiskFull : Assembly::Failed;
}

void releaseRowsFile(FILE *rows)
{
    std::fclose(rows);
}

} // namespace qivaro::batch
