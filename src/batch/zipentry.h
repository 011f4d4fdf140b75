#pragma once
// One file inside a zip archive, read as a stream through libzip, with a cap
// on how far it may inflate: a few kilobytes of deflated data can claim
// gigabytes, so the cap holds against what the archive claims and against
// what actually comes out.

#include <QIODevice>
#include <memory>
#include <zip.h>

namespace qivaro::batch {

class ZipEntry final : public QIODevice {
public:
    // What opening an entry came to: the entry open for reading, no entry of
    // that name in the archive, or one that cannot be read.
    struct Opening {
        enum class Outcome { Opened, Missing, Failed };
        Outcome outcome = Outcome::Missing;
        std::unique_ptr<ZipEntry> entry; // when Opened
        QString failure;                 // when Failed: encrypted, larger than the limit, damaged
    };

    // The entry named name (without regard to case), with limit on how far
    // it may inflate.
    static Opening open(zip_t *zip, const QString &name, qint64 limit);
    ~ZipEntry() override;

    bool isSequential() const override { return true; }

    // How much of the entry has been read, from 0 to 1.
    double progress() const;

    // Empty, or why reading ended before the entry did.
    const QString &failure() const { return m_failure; }

    // Ends reading, with failure::rowTooLong(), at a stretch of more than
    // bytes without a "<": in an XML part, a cell's text or a tag that long.
    // The XML reader holds a whole text in memory before it hands any of it
    // on, so the cap has to hold here.
    void limitTextRuns(qint64 bytes) { m_longestRun = bytes; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    ZipEntry(zip_file_t *file, qint64 size, qint64 limit);

    zip_file_t *m_file;
    qint64 m_size;
    qint64 m_limit;
    qint64 m_read = 0;
    qint64 m_longestRun = 0; // 0: no limit
    qint64 m_run = 0;        // bytes since the last "<"
    QString m_failure;
};

} // namespace qivaro::batch
