#pragma once
// The region code file opened for one lookup: read by record number, one read
// call per request, closed when the object goes. Nothing is cached.

#include <QByteArray>
#include <QString>
#include <optional>

namespace qivaro::rules {

class RegionFile {
public:
    // Opens filePath for reading; a missing file is created empty, but never
    // through a link that leads nowhere. A directory, such a link or a file
    // that cannot be opened leaves the object closed.
    explicit RegionFile(const QString &filePath);
    ~RegionFile();
    RegionFile(const RegionFile &) = delete;
    RegionFile &operator=(const RegionFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Records first to first + count - 1 (counted from 1) in one read call.
    // The bytes end where the file ends: records past it are missing, which
    // reads as empty. std::nullopt when the read fails.
    std::optional<QByteArray> readRecords(int first, int count) const;

private:
    int m_fd = -1;
};

} // namespace qivaro::rules
