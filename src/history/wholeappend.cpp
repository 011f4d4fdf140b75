#include "history/wholeappend.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qivaro::history {

namespace {
// Copies of the program take turns on the file, so the length seen before a
// write is still where that write begins, and taking back a cut-short block
// cannot touch a block another copy appended. Where the file system offers no
// locks, O_APPEND alone still keeps each block in one piece.
void lockForAppending(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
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
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    lockForAppending(fd);
    bool whole = false;
    struct stat before;
    if (::fstat(fd, &before) == 0) {
        const ssize_t written = writeOnce(fd, bytes);
        whole = written == bytes.size();
        if (!whole && written > 0)
            (void)::ftruncate(fd, before.st_size);
    }
    ::close(fd); // also releases the lock
    return whole;
}

} // namespace qivaro::history
