#pragma once
// Where the region lookup reads its records from: the region code file opened
// for one lookup (rules/regionfile.h), or a whole table held in memory
// (rules/regiontableinmemory.h). The lookup's steps are the same over both.

#include <QByteArrayView>
#include <optional>

namespace qivaro::rules {

class RegionSource {
public:
    virtual ~RegionSource() = default;

    // How many whole 128-byte records the source holds; std::nullopt when
    // that cannot be learnt.
    virtual std::optional<int> recordCount() = 0;

    // Records first to first + count - 1 (counted from 1). The bytes end
    // where the source ends: records past it are missing, which reads as
    // empty. std::nullopt when the read fails. The view stays valid until the
    // next call.
    virtual std::optional<QByteArrayView> records(int first, int count) = 0;
};

} // namespace qivaro::rules
