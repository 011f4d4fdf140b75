/*
 * Finds an entry by name through libzip, refuses it when encrypted or when its claimed size passes
 * the limit, then serves it as a read-only stream. Each read counts the bytes actually inflated
 * against the same limit and can also cap stretches without a "<". The first failure is kept in
 * m_failure and ends every later read.
 */
#include "batch/zipentry.h"

#include "batch/failures.h"

namespace qivaro::batch {

namespace {
bool isEncryptionError(int code)
{
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
}
} // namespace

ZipEntry::Opening ZipEntry::open(zip_t *zip, const QString &name, qint64 limit)
{
    const auto failed = [](const QString &reason) { return Opening{Opening::Outcome::Failed, nullptr, reason}; };
    // A negative index means no such entry, which is Missing rather than Failed, so callers can
    // tell an absent part from a broken one.
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return Opening{Opening::Outcome::Missing, nullptr, QString()};
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &status) != 0)
        return failed(failure::damagedWorkbook());
    if ((status.valid & ZIP_STAT_ENCRYPTION_METHOD) && status.encryption_method != ZIP_EM_NONE)
        return failed(failure::encryptedWorkbook());
    // The claimed size is checked before anything is inflated; readData checks again against what
    // really comes out.
    if ((status.valid & ZIP_STAT_SIZE) && status.size > zip_uint64_t(limit))
        return failed(failure::workbookTooLarge());
    zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!file) {
        // libzip reports a missing or wrong password only at opening, so its error code decides
        // between encrypted and damaged.
        return failed(isEncryptionError(zip_error_code_zip(zip_get_error(zip))) ? failure::encryptedWorkbook()
                                                                                : failure::damagedWorkbook());
    }
    // 0 when the size is unknown; progress() then stays at 0.
    const qint64 size = (status.valid & ZIP_STAT_SIZE) ? qint64(status.size) : 0;
    std::unique_ptr<ZipEntry> entry(new ZipEntry(file, size, limit));
    entry->QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return Opening{Opening::Outcome::Opened, std::move(entry), QString()};
}

ZipEntry::ZipEntry(zip_file_t *file, qint64 size, qint64 limit)
    : m_file(file)
    , m_size(size)
    , m_limit(limit)
{
}

ZipEntry::~ZipEntry() { zip_fclose(m_file); }

qint64 ZipEntry::readData(char *data, qint64 maxSize)
{
    // A failure is final: once set, every read returns -1.
    if (!m_failure.isEmpty())
        return -1;
    const zip_int64_t got = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (got < 0) {
        m_failure = failure::damagedWorkbook(); // a bad checksum or bad deflated data
        return -1;
    }
    m_read += got;
    // The bytes already copied into data still count: with a limit of 100, a read taking m_read
    // from 90 to 120 fails.
    if (m_read > m_limit) {
        m_failure = failure::workbookTooLarge();
        return -1;
    }
    if (m_longestRun > 0) {
        const QByteArrayView bytes(data, qsizetype(got));
        const qsizetype first = bytes.indexOf('<');
        // m_run carries the stretch since the last "<" of earlier reads. With a cap of 10, m_run 6
        // and a chunk "abcd<ef": first is 4, and 6 + 4 = 10 passes; m_run becomes 7 - 4 - 1 = 2.
        if (m_run + (first < 0 ? got : first) > m_longestRun) {
            m_failure = failure::rowTooLong();
            return -1;
        }
        m_run = first < 0 ? m_run + got : got - bytes.lastIndexOf('<') - 1;
    }
    return got;
}

// Capped at 1 because the inflated bytes can outrun the claimed size.
double ZipEntry::progress() const { return m_size > 0 ? qMin(1.0, double(m_read) / double(m_size)) : 0.0; }

} // namespace qivaro::batch
