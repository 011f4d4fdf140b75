#include "rules/regionlookup.h"

#include "common/leadingspaces.h"
#include "common/workdir.h"
#include "rules/decimalvalue.h"
#include "rules/idrules.h"
#include "rules/regionfile.h"
#include "rules/regionrecord.h"

namespace qivaro::rules {

namespace {
// The binary search spans records 1 to 3505 whatever the file's length; the
// forward scan reads the province record and the 300 records after it.
constexpr int SearchedRecords = 3505;
constexpr int ScanRecords = 301;

// The codes the number's first six characters name.
struct Targets {
    int province;   // p2: characters 1-2 + "0000"
    int p3;         //     characters 1-3 + "000"
    int prefecture; // p4: characters 1-4 + "00"
    int county;     // p6: characters 1-6
};

Targets targetsOf(QStringView number)
{
    return {decimalValue(chars(number, 1, 2) + QStringLiteral("0000")),
            decimalValue(chars(number, 1, 3) + QStringLiteral("000")),
            decimalValue(chars(number, 1, 4) + QStringLiteral("00")),
            decimalValue(chars(number, 1, 6))};
}

// Record index (0-based) of window, empty when the window ends before it.
QByteArrayView recordAt(QByteArrayView window, int index)
{
    const qsizetype start = qsizetype(index) * RegionRecordSize;
    if (start >= window.size())
        return {};
    return window.sliced(start, qMin(RegionRecordSize, window.size() - start));
}

// The address from the scan window, whose first record is the province
// record. Each record meets the three tests in order, a later test seeing
// what an earlier one set; a name equal to one already taken (compared raw,
// leading spaces included) is not added again.
QString addressInWindow(QByteArrayView window, const Targets &targets)
{
    CodePage936Decoder decode;
    const QString name1 = regionRecordName(recordAt(window, 0), decode);
    QString name2;
    QString name3;
    QString address = withoutLeadingSpaces(name1).toString() + u' ';
    // The scan starts at the province record itself, but its name is name1,
    // which every test refuses; so the tests begin with the record after it.
    for (int j = 1; j < ScanRecords; ++j) {
        const QByteArrayView record = recordAt(window, j);
        const int code = regionRecordCode(record);
        if (code != targets.p3 && code != targets.prefecture && code != targets.county)
            continue;
        const QString name = regionRecordName(record, decode);
        if (code == targets.p3 && name != name1) {
            name2 = name;
            address += withoutLeadingSpaces(name);
            address += u' ';
        }
        if (code == targets.prefecture && name != name2 && name != name1) {
            name3 = name;
            address += withoutLeadingSpaces(name);
            address += u' ';
        }
        if (code == targets.county && name != name3 && name != name2 && name != name1) {
            address += withoutLeadingSpaces(name);
            break;
        }
    }
    return address;
}
} // namespace

std::optional<QString> lookupRegion(QStringView number)
{
    return lookupRegion(number, workFilePath(RegionFileName));
}

std::optional<QString> lookupRegion(QStringView number, const QString &filePath)
{
    const RegionFile file(filePath);
    if (!file.isOpen())
        return std::nullopt;
    const Targets targets = targetsOf(number);
    int lo = 1;
    int hi = SearchedRecords;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::optional<QByteArray> record = file.readRecords(mid, 1);
        if (!record)
            return std::nullopt;
        const int code = regionRecordCode(*record);
        if (code == targets.province) {
            const std::optional<QByteArray> window = file.readRecords(mid, ScanRecords);
            if (!window)
                return std::nullopt;
            return addressInWindow(*window, targets);
        }
        if (targets.province < code)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return RegionNotFound;
}

} // namespace qivaro::rules
