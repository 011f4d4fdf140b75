#include "rules/regiontableinmemory.h"

#include "common/sysio.h"
#include "rules/regionrecord.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace qivaro::rules {

namespace {
constexpr qint64 LargestTable = 64 * 1024 * 1024;

// What all records holds of records first to first + count - 1 (counted
// from 1), short where the records end.
template <typename T>
std::span<const T> ofRecords(const std::vector<T> &all, int first, int count)
{
    if (first < 1 || count < 1 || size_t(first) > all.size())
        return {};
    return std::span<const T>(all).subspan(size_t(first - 1), qMin(size_t(count), all.size() - size_t(first - 1)));
}
} // namespace

RegionTableInMemory::RegionTableInMemory(QByteArray fileBytes)
    : m_bytes(std::move(fileBytes))
{
    const int count = *recordCount();
    m_codes.reserve(size_t(count));
    m_names.reserve(size_t(count));
    CodePage936Decoder decode;
    for (int n = 1; n <= count; ++n) {
        const QByteArrayView record = *records(n, 1);
        m_codes.push_back(regionRecordCode(record));
        m_names.push_back(regionRecordName(record, decode));
    }
}

std::optional<int> RegionTableInMemory::recordCount()
{
    return int(std::min<qsizetype>(m_bytes.size() / RegionRecordSize, INT_MAX / 2));
}

std::optional<QByteArrayView> RegionTableInMemory::records(int first, int count)
{
    if (first < 1 || count < 1)
        return std::nullopt;
    const qsizetype start = qsizetype(first - 1) * RegionRecordSize;
    if (start >= m_bytes.size())
        return QByteArrayView();
    return QByteArrayView(m_bytes).sliced(start, std::min(qsizetype(count) * RegionRecordSize,
                                                          m_bytes.size() - start));
}

std::span<const int> RegionTableInMemory::knownCodes(int first, int count) const
{
    return ofRecords(m_codes, first, count);
}

std::span<const QString> RegionTableInMemory::knownNames(int first, int count) const
{
    return ofRecords(m_names, first, count);
}

std::optional<QByteArray> readRegionTableFile(const QString &filePath)
{
    // O_NONBLOCK: a FIFO in the table's place must not hold the open up; it
    // is then refused as not a regular file.
    int fd;
    do {
        fd = sysio::open(filePath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= LargestTable) {
        QByteArray read(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        ssize_t got = 1;
        while (done < read.size() && got > 0) {
            got = ::read(fd, read.data() + done, size_t(read.size() - done));
            if (got > 0)
                done += got;
            else if (got < 0 && errno == EINTR)
                got = 1;
        }
        // A file that shrank while it was read is taken as far as it went.
        if (got >= 0) {
            read.truncate(done);
            bytes = std::move(read);
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace qivaro::rules
