#pragma once
// Where the region lookup reads its records from: the region code file opened
// for one lookup (rules/regionfile.h), or a whole table held in memory
// (rules/regiontableinmemory.h). The lookup's steps are the same over both.

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>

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

    // The codes of records first to first + count - 1 as regionRecordCode()
    // reads them, for a source that read them all beforehand (a table in
    // memory, which serves thousands of lookups); empty for any other, and
    // short where the records end.
    virtual std::span<const int> knownCodes(int first, int count) const
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        return {};
    }
    // The same for the records' names as regionRecordName() decodes them.
    virtual std::span<const QString> knownNames(int first, int count) const
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        return {};
    }
};

} // namespace qivaro::rules
