#pragma once
// The region code file opened for one lookup: read by record number, one read
// call per request, closed when the object goes. Nothing is cached.

#include "rules/regionsource.h"

#include <QByteArray>
#include <QString>

namespace qivaro::rules {

class RegionFile : public RegionSource {
public:
    // Opens filePath for reading; a missing file is created empty, but never
    // through a link that leads nowhere. A directory, such a link or a file
    // that cannot be opened leaves the object closed.
    explicit RegionFile(const QString &filePath);
    ~RegionFile() override;
    RegionFile(const RegionFile &) = delete;
    RegionFile &operator=(const RegionFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // The file's size in whole records, from one fstat call.
    std::optional<int> recordCount() override;

    // One read call for the records asked for.
    std::optional<QByteArrayView> records(int first, int count) override;

private:
    int m_fd = -1;
    QByteArray m_buffer;
};

} // namespace qivaro::rules
