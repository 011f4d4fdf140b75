#include "batch/workbookassembly.h"

#include "batch/temporaryfiles.h"
#include "common/sysio.h"

#include <cerrno>
#include <ctime>
#include <thread>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qivaro::batch {

namespace {
// How often the parent looks at the cancel flag while the child works.
constexpr long PollNanoseconds = 5'000'000;
// How the child says the disk was full.
constexpr int DiskFullStatus = 2;

[[noreturn]] void assembleInChild(lxw_workbook *workbook, pid_t parent)
{
    // The child dies with the thread that made it, and leaves the parent's
    // temporary files to the parent.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    temporaryfiles::restoreDefaultSignals();
    // _exit: nothing of the parent's is flushed or destroyed twice.
    if (workbook_close(workbook) == LXW_NO_ERROR)
        ::_exit(0);
    ::_exit(sysio::isDiskFull(errno) ? DiskFullStatus : 1);
}

} // namespace

Assembly assembleWorkbook(lxw_workbook *&workbook, const std::atomic_bool *cancel)
{
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0)
        assembleInChild(workbook, parent);
    if (child < 0)
        return Assembly::Failed;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0)
            return Assembly::Failed;
        if (cancel && cancel->load()) {
            ::kill(child, SIGKILL);
            // The child's end frees what it wrote, a tenth of a second or
            // more for a large workbook: it is reaped in the background.
            std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
            return Assembly::Cancelled;
        }
        const timespec pause{0, PollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    if (!WIFEXITED(status))
        return Assembly::Failed;
    return WEXITSTATUS(status) == 0 ? Assembly::Written
        : WEXITSTATUS(status) == DiskFullStatus ? Assembly::DiskFull
                                                : Assembly::Failed;
}

void releaseRowsFile(FILE *rows)
{
    std::thread(std::fclose, rows).detach();
}

} // namespace qivaro::batch
