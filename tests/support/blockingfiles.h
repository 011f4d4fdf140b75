#pragma once
// Files that would keep a reader or writer waiting: FIFOs, and a lock that
// another process holds.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

inline void makeFifo(const QString &path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(path));
}

// The read end of a FIFO, opened without waiting for a writer, so that a
// writer's open does not wait either.
class FifoReader {
public:
    explicit FifoReader(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (m_fd < 0)
            qFatal("cannot open %s", qPrintable(path));
    }
    ~FifoReader() { ::close(m_fd); }
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    // What writers have put into the FIFO so far.
    QByteArray received() const
    {
        char buffer[4096];
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        return got > 0 ? QByteArray(buffer, got) : QByteArray();
    }

private:
    int m_fd;
};

// An exclusive lock on a file (made when absent) while the object lives,
// taken through a descriptor of its own: to flock, that is another process.
class HeldLock {
public:
    explicit HeldLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0)
            qFatal("cannot lock %s", qPrintable(path));
    }
    ~HeldLock() { ::close(m_fd); }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    int m_fd;
};
