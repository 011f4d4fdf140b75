#include "rules/regionfile.h"

#include "rules/regionrecord.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qivaro::rules {

RegionFile::RegionFile(const QString &filePath)
{
    // The lookup only reads, so the file is opened read-only: a table marked
    // read-only still serves. O_CREAT makes the empty file for a missing one;
    // on a directory the open fails (EISDIR). O_NONBLOCK keeps a FIFO in the
    // table's place from blocking the open; reading it then fails (ESPIPE).
    const QByteArray path = QFile::encodeName(filePath);
    do {
        m_fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (m_fd < 0 && errno == EINTR);
}

RegionFile::~RegionFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QByteArray> RegionFile::readRecords(int first, int count) const
{
    if (m_fd < 0 || first < 1 || count < 1)
        return std::nullopt;
    QByteArray bytes(qsizetype(count) * RegionRecordSize, Qt::Uninitialized);
    const off_t offset = off_t(first - 1) * RegionRecordSize;
    ssize_t got;
    do {
        got = ::pread(m_fd, bytes.data(), size_t(bytes.size()), offset);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return std::nullopt;
    // A regular file reads short only at its end.
    bytes.truncate(got);
    return bytes;
}

} // namespace qivaro::rules
