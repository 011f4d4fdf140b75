#include "history/wholeappend.h"

#include "common/sysio.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>

namespace qivaro::history {

namespace {
// How long an append waits for another process to let go of the file.
constexpr int LockWaitMs = 2000;

// Opens path for appending without ever waiting: O_NONBLOCK keeps the open
// of a FIFO from waiting for a reader (it fails when there is none), and
// anything but a regular file is refused. On a regular file O_NONBLOCK
// changes nothing. O_NOFOLLOW makes a symbolic link at path, leading to a
// file or nowhere, fail the open: a record never lands in the link's target,
// and no file is made where a dangling link points.
int openRegularForAppending(const QString &path)
{
    int fd;
    do {
        fd = sysio::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Copies of the program take turns on the file, so the length seen before a
// write is still where that write begins, and taking back a cut-short block
// cannot touch a block another copy appended. A process that holds the file
// longer than LockWaitMs makes the append fail rather than keep the window
// waiting. Where the file system offers no locks, O_APPEND alone still keeps
// each block in one piece.
bool lockForAppending(int fd)
{
    const QDeadlineTimer deadline(LockWaitMs);
    for (;;) {
        if (sysio::tryLockFile(fd) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true; // no locks on this file system
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
}

ssize_t writeOnce(int fd, QByteArrayView bytes)
{
    ssize_t written;
    do {
        written = ::write(fd, bytes.data(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    return written;
}
} // namespace

bool appendWhole(const QString &path, QByteArrayView bytes)
{
    const int fd = openRegularForAppending(path);
    if (fd < 0)
        return false;
    bool whole = false;
    struct stat before;
    if (lockForAppending(fd) && ::fstat(fd, &before) == 0) {
        const ssize_t written = writeOnce(fd, bytes);
        whole = written == bytes.size();
        if (!whole && written > 0)
            (void)::ftruncate(fd, before.st_size);
    }
    sysio::unlockFile(fd);
    ::close(fd);
    return whole;
}

} // namespace qivaro::history
