#pragma once
// The file-system calls that differ between POSIX systems and Windows, under
// one set of names, so that the file code above them is the same on both.
// It works with C runtime descriptors. On Windows (sysio_windows.cpp):
// - paths go to the system as UTF-16, so the Chinese names of the working
//   folder's files survive whatever the system's ANSI code page is, and every
//   descriptor is binary, so bytes are written as they are;
// - there are no FIFOs or terminals to be opened by a file name, so
//   O_NONBLOCK and O_NOCTTY mean nothing; a descriptor is never inherited
//   (O_CLOEXEC); and O_NOFOLLOW cannot be had from the C runtime, whose
//   opens follow links (making one takes privileges there that a clerk's
//   account lacks).
// Each call sets errno on failure, as the POSIX call does.

#include <QString>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

class QFile;

#ifdef _WIN32
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
#endif

namespace qivaro::sysio {

// open(2) of path; on Windows, where a folder cannot be opened, EISDIR for
// one.
int open(const QString &path, int flags, int mode = 0666);

// The status of path itself, a link not followed (lstat(2)); 0 on success.
int linkStatus(const QString &path, struct stat *status);

// Reads up to size bytes at offset without moving on (pread(2)).
qint64 readAt(int fd, char *buffer, qint64 size, qint64 offset);

// The standard input and output descriptors, passing bytes as they are.
int standardInput();
int standardOutput();

// Waits until fd, a stream left non-blocking by another process, has
// something to read.
void waitReadable(int fd);

// Takes the exclusive lock of an open file without waiting: 0, or -1 with
// errno EWOULDBLOCK while another process holds it. unlockFile lets it go.
// Every copy of the program locks the file the same way; readers are not
// kept out.
int tryLockFile(int fd);
void unlockFile(int fd);

// Gives the new file fd the permissions of the file it replaces.
void copyPermissions(int fd, const struct stat &replaced);

// Writes the file's data through to the disk (fdatasync(2)); 0 also where the
// file system cannot.
int syncData(int fd);

// Starts writing bytes from to from + size of the file to the disk, without
// waiting (sync_file_range(2) on Linux; nothing on Windows, which has no such
// call), so that a later syncData() finds little left to write.
void startWriteBack(int fd, qint64 from, qint64 size);

// Renames from to to, replacing any file there; true on success.
bool renameReplacing(const QString &from, const QString &to);
// Renames from to to only while nothing is there; false with errno EEXIST
// when something is.
bool renameNotReplacing(const QString &from, const QString &to);

// Whether error, an errno, says the disk or the user's quota on it is full
// (on Windows ENOSPC alone: its C runtime has no name for a full quota).
bool isDiskFull(int error);

// A file as the file system knows it, whatever name or link leads to it: its
// device and inode, on Windows its volume's serial number and file index.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of the file path names, links followed; unset when there is
// none.
std::optional<FileIdentity> identityOf(const QString &path);

// Removes the file path; 0 on success.
int removeFile(const QString &path);

// Closes file and removes the file path it has open, the name gone at once.
// Where the system still works on the file's data (bytes on their way to the
// disk after startWriteBack(), which the last close waits for), that last
// close happens on a thread of its own: giving up a file never waits for the
// disk. Windows: closes, then removes.
void closeAndRemove(QFile &file, const QString &path);

// What the process sets up before anything else: where a write past the
// file-size limit (ulimit -f) would end the program by a signal, the write
// fails instead, like any failed write, and is taken back.
void prepareProcess();

// Batch work allocates and frees buffers of some hundred kilobytes a chunk,
// some five hundred chunks a million rows, on several threads. Memory freed is kept
// for the next chunks, up to 64 MiB, rather than handed back to the system
// and taken again, a page fault a page. Windows: nothing to do.
void keepFreedMemory();

} // namespace qivaro::sysio
