#pragma once
// Files that would keep a reader or writer waiting: FIFOs (POSIX only), and
// a lock that another process holds.

#include "common/sysio.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>

#ifndef Q_OS_WIN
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
#endif

// The lock the program's copies take on a file (made when absent), held while
// the object lives, through a descriptor of its own: to the lock, that is
// another process.
class HeldLock {
public:
    explicit HeldLock(const QString &path)
        : m_fd(qivaro::sysio::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            qFatal("cannot open %s", qPrintable(path));
        for (int tries = 0; qivaro::sysio::tryLockFile(m_fd) != 0; ++tries) {
            if (tries == 500)
                qFatal("cannot lock %s", qPrintable(path));
            QThread::msleep(10);
        }
    }
    ~HeldLock()
    {
        qivaro::sysio::unlockFile(m_fd);
        ::close(m_fd);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    int m_fd;
};
