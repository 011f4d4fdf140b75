/*
 * The POSIX side of sysio: mostly thin wrappers that pass paths through QFile::encodeName and
 * return the system call's result, with errno as it set it. A few add behaviour: syncData counts a
 * file system that cannot sync as success, renameNotReplacing falls back to a check before a plain
 * rename, and closeAndRemove hands the last close to a detached thread. sync_file_range and
 * renameat2 are Linux calls.
 */
#include "common/sysio.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/file.h>
#include <thread>

namespace qivaro::sysio {

int open(const QString &path, int flags, int mode)
{
    return ::open(QFile::encodeName(path).constData(), flags, mode);
}

std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

int linkStatus(const QString &path, struct stat *status)
{
    return ::lstat(QFile::encodeName(path).constData(), status);
}

qint64 readAt(int fd, char *buffer, qint64 size, qint64 offset)
{
    return ::pread(fd, buffer, size_t(size), off_t(offset));
}

int standardInput() { return STDIN_FILENO; }
int standardOutput() { return STDOUT_FILENO; }

void waitReadable(int fd)
{
    pollfd ready{fd, POLLIN, 0};
    ::poll(&ready, 1, -1);
}

int tryLockFile(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }
void unlockFile(int fd) { ::flock(fd, LOCK_UN); }

void copyPermissions(int fd, const struct stat &replaced)
{
    // Only a regular file's mode is copied; the 07777 mask drops the file-type bits and keeps the
    // permission, setuid, setgid and sticky bits.
    if (S_ISREG(replaced.st_mode))
        ::fchmod(fd, replaced.st_mode & 07777);
}

int syncData(int fd)
{
    const int result = ::fdatasync(fd);
    // EINVAL or EROFS: the file system cannot sync this file, which the header counts as success.
    return result != 0 && (errno == EINVAL || errno == EROFS) ? 0 : result;
}

void startWriteBack(int fd, qint64 from, qint64 size)
{
    ::sync_file_range(fd, from, size, SYNC_FILE_RANGE_WRITE); // a hint: a failure shows in syncData()
}

bool renameReplacing(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool renameNotReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS: the file system or kernel lacks RENAME_NOREPLACE. Any other error, EEXIST
    // among them, is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing.
    struct stat existing;
    // lstat, so a link at the target, even a dangling one, counts as something there.
    if (::lstat(target.constData(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

int removeFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData());
}

void closeAndRemove(QFile &file, const QString &path)
{
    // The duplicate keeps the file open past file.close(), so the name goes at once while the last
    // close, which may wait for write-back, runs on a detached thread.
    const int kept = file.isOpen() ? ::dup(file.handle()) : -1;
    file.close();
    removeFile(path);
    if (kept >= 0)
        std::thread([kept] { ::close(kept); }).detach();
}

void prepareProcess()
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

void keepFreedMemory()
{
#ifdef __GLIBC__
    // Blocks below 4 MiB come from the heap, not mapped one by one; free
    // memory at the heap's top is given back only past 64 MiB.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

// EDQUOT: the user's quota on the disk is full.
bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

} // namespace qivaro::sysio
