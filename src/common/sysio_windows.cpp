#include "common/sysio.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace qivaro::sysio {

namespace {
const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The lock every copy takes: one byte far past the end of any real file.
// Windows locks keep others from reading and writing the bytes they cover,
// so a lock over the file's data would turn away a text viewer reading it.
constexpr DWORD LockOffsetHigh = 0x7fffffff;
constexpr DWORD LockOffsetLow = 0xfffffffe;

int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}
} // namespace

// A folder cannot be opened as a file here: that fails with EISDIR, as a
// POSIX open for writing does.
int open(const QString &path, int flags, int mode)
{
    const QString native = QDir::toNativeSeparators(path);
    const int fd = ::_wopen(wide(native), flags | _O_BINARY, mode);
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = ::GetFileAttributesW(wide(native));
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
    }
    return fd;
}

// The C runtime's stat says 0 for every file's inode here: the file index
// comes from the file itself.
std::optional<FileIdentity> identityOf(const QString &path)
{
    const HANDLE file = ::CreateFileW(wide(QDir::toNativeSeparators(path)), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = ::GetFileInformationByHandle(file, &information);
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        quint64(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
}

int linkStatus(const QString &path, struct stat *status)
{
    return ::_wstat64(wide(QDir::toNativeSeparators(path)), status);
}

qint64 readAt(int fd, char *buffer, qint64 size, qint64 offset)
{
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(quint64(offset) >> 32);
    DWORD got = 0;
    const DWORD wanted = DWORD(qMin<qint64>(size, 0x40000000));
    if (!::ReadFile(handleOf(fd), buffer, wanted, &got, &at)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF)
            return 0;
        errno = errnoOf(error);
        return -1;
    }
    return got;
}

int standardInput()
{
    ::_setmode(0, _O_BINARY);
    return 0;
}

int standardOutput()
{
    ::_setmode(1, _O_BINARY);
    return 1;
}

// Reading a Windows stream waits by itself.
void waitReadable(int) {}

int tryLockFile(int fd)
{
    OVERLAPPED at{};
    at.Offset = LockOffsetLow;
    at.OffsetHigh = LockOffsetHigh;
    if (::LockFileEx(handleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return 0;
    const DWORD error = ::GetLastError();
    errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : errnoOf(error);
    return -1;
}

void unlockFile(int fd)
{
    OVERLAPPED at{};
    at.Offset = LockOffsetLow;
    at.OffsetHigh = LockOffsetHigh;
    ::UnlockFileEx(handleOf(fd), 0, 1, 0, &at);
}

// A new file gets the folder's permissions, as a file made there by hand does.
void copyPermissions(int, const struct stat &) {}

int syncData(int fd)
{
    if (::FlushFileBuffers(handleOf(fd)))
        return 0;
    errno = errnoOf(::GetLastError());
    return -1;
}

void startWriteBack(int, qint64, qint64) {}

bool renameReplacing(const QString &from, const QString &to)
{
    if (::MoveFileExW(wide(QDir::toNativeSeparators(from)), wide(QDir::toNativeSeparators(to)),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
}

bool renameNotReplacing(const QString &from, const QString &to)
{
    if (::MoveFileExW(wide(QDir::toNativeSeparators(from)), wide(QDir::toNativeSeparators(to)),
                      MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
}

int removeFile(const QString &path)
{
    return ::_wunlink(wide(QDir::toNativeSeparators(path)));
}

void closeAndRemove(QFile &file, const QString &path)
{
    file.close();
    removeFile(path);
}

// Windows has no file-size limit signal. Messages to the console go out in
// UTF-8, as on Linux; the console is told so.
void prepareProcess()
{
    ::SetConsoleOutputCP(CP_UTF8);
}

void keepFreedMemory() {}

bool isDiskFull(int error) { return error == ENOSPC; }

} // namespace qivaro::sysio
