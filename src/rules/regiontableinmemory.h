#pragma once
// A whole region code file held in memory, for work that looks up many
// numbers: the file is read once, and every lookup then runs the same steps
// over the records in memory. Reading records changes nothing, so one table
// serves any number of lookups, on any number of threads at once.

#include "rules/regionsource.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace qivaro::rules {

class RegionTableInMemory : public RegionSource {
public:
    explicit RegionTableInMemory(QByteArray fileBytes);

    std::optional<int> recordCount() override;
    std::optional<QByteArrayView> records(int first, int count) override;
    std::span<const int> knownCodes(int first, int count) const override;
    std::span<const QString> knownNames(int first, int count) const override;

private:
    QByteArray m_bytes;
    // Of each whole record, read once: a lookup then decodes nothing.
    std::vector<int> m_codes;
    std::vector<QString> m_names;
};

// The bytes of the region code file at filePath, for a RegionTableInMemory.
// Unlike the windows' lookup this never creates the file. std::nullopt when
// it is missing, is not a regular file (a FIFO, a directory), cannot be read,
// or is larger than any region table (64 MiB).
std::optional<QByteArray> readRegionTableFile(const QString &filePath);

} // namespace qivaro::rules
