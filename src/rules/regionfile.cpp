#include "rules/regionfile.h"

#include "common/sysio.h"
#include "rules/regionrecord.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace qivaro::rules {

namespace {
int openRetrying(const QString &path, int flags)
{
    int fd;
    do {
        fd = sysio::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
} // namespace

RegionFile::RegionFile(const QString &filePath)
{
    // The lookup only reads, so the file is opened read-only: a table marked
    // read-only still serves. On a directory the open fails (EISDIR).
    // O_NONBLOCK keeps a FIFO in the table's place from blocking the open;
    // reading it then fails (ESPIPE).
    constexpr int ReadOnly = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    m_fd = openRetrying(filePath, ReadOnly);
    // A missing table is made empty where it is looked for, and only there:
    // O_EXCL makes nothing when a link (even one that leads nowhere) stands at
    // the path, so the table is never created through a link. Should another
    // process make the file in between, it is opened as it is.
    if (m_fd < 0 && errno == ENOENT) {
        m_fd = openRetrying(filePath, ReadOnly | O_CREAT | O_EXCL);
        if (m_fd < 0 && errno == EEXIST)
            m_fd = openRetrying(filePath, ReadOnly);
    }
}

RegionFile::~RegionFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<int> RegionFile::recordCount()
{
    struct stat status;
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        return std::nullopt;
    // Half of INT_MAX keeps record numbers and their sums inside an int; no
    // table comes near it.
    return int(std::min<qint64>(status.st_size / RegionRecordSize, INT_MAX / 2));
}

std::optional<QByteArrayView> RegionFile::records(int first, int count)
{
    if (m_fd < 0 || first < 1 || count < 1)
        return std::nullopt;
    m_buffer.resize(qsizetype(count) * RegionRecordSize);
    const qint64 offset = qint64(first - 1) * RegionRecordSize;
    qint64 got;
    do {
        got = sysio::readAt(m_fd, m_buffer.data(), m_buffer.size(), offset);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return std::nullopt;
    // A regular file reads short only at its end.
    return QByteArrayView(m_buffer).first(got);
}

} // namespace qivaro::rules
