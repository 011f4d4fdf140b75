#include "rules/regionlookup.h"

#include "common/leadingspaces.h"
#include "common/workdir.h"
#include "rules/decimalvalue.h"
#include "rules/idrules.h"
#include "rules/regionfile.h"
#include "rules/regionrecord.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qivaro::rules {

namespace {
// The binary search spans records 1 to 3505, or to the last record of a
// longer table, so that regions sorted after record 3505 (Taiwan, Hong Kong,
// Macao) are found too.
constexpr int SearchedRecords = 3505;
// The forward scan reads the province record and the records after it up to
// the next province, this many records per read call: the largest province of
// the shipped table (四川省, 495 records) takes one read.
constexpr int ScanChunkRecords = 512;
// Province codes are the multiples of this (110000, 120000).
constexpr int ProvinceCodeStep = 10000;

// Characters an address is made in; a longer one grows.
constexpr qsizetype AddressRoom = 64;

// A code no record holds: region codes are never negative.
constexpr int NoTarget = -1;

// The codes the number's first six characters name.
struct Targets {
    int province;     // p2: characters 1-2 + "0000"
    int p3;           //     characters 1-3 + "000", or NoTarget
    int prefecture;   // p4: characters 1-4 + "00"
    int county;       // p6: characters 1-6
};

// The value of characters 1 to kept of number (fewer when it is shorter)
// followed by zeros up to six characters: codeOf(u"110105", 4) reads "110100".
int codeOf(QStringView number, int kept)
{
    char16_t code[6];
    const QStringView start = number.first(qMin<qsizetype>(kept, number.size()));
    std::copy_n(start.utf16(), start.size(), code);
    std::fill(code + start.size(), code + 6, u'0');
    return decimalValue(QStringView(code, start.size() + 6 - kept));
}

Targets targetsOf(QStringView number)
{
    // Characters 1-3 + "000" equals the province code when digit 3 is 0 and
    // the prefecture code when digit 4 is 0, so it adds nothing of its own
    // then. With digits 3 and 4 both non-zero it is the code of another
    // prefecture (321102, in 镇江市, would name 321000 扬州市), so it is no
    // target at all.
    const bool p3IsOwnCode = number.size() >= 4 && number[2] != u'0' && number[3] != u'0';
    return {codeOf(number, 2), p3IsOwnCode ? NoTarget : codeOf(number, 3), codeOf(number, 4), codeOf(number, 6)};
}

// Record index (0-based) of chunk, empty when the chunk ends before it.
QByteArrayView recordAt(QByteArrayView chunk, int index)
{
    const qsizetype start = qsizetype(index) * RegionRecordSize;
    if (start >= chunk.size())
        return {};
    return chunk.sliced(start, qMin(RegionRecordSize, chunk.size() - start));
}

// Whether code is the record of a province after province: the record that
// ends the scan. Codes of other records, an empty record's 0 and an earlier
// province's record out of place let the scan go on.
bool isLaterProvince(int code, int province)
{
    return code > province && code % ProvinceCodeStep == 0;
}

// The first of codes, from index from on, that the scan must look at: a
// target's, or one at or above laterProvinces, where every later province's
// code lies; codes.size() when there is none. A province's codes are
// hundreds: they are tested four at a time.
size_t firstToLookAt(std::span<const int> codes, size_t from, const Targets &targets, int laterProvinces)
{
#ifdef __SSE2__
    const __m128i p3 = _mm_set1_epi32(targets.p3);
    const __m128i prefecture = _mm_set1_epi32(targets.prefecture);
    const __m128i county = _mm_set1_epi32(targets.county);
    const __m128i belowLater = _mm_set1_epi32(laterProvinces - 1);
    for (; from + 4 <= codes.size(); from += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i *>(codes.data() + from));
        const __m128i target = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(four, p3), _mm_cmpeq_epi32(four, prefecture)),
                                            _mm_cmpeq_epi32(four, county));
        const int found = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(target, _mm_cmpgt_epi32(four, belowLater))));
        if (found != 0)
            return from + size_t(std::countr_zero(unsigned(found)));
    }
#endif
    for (; from < codes.size(); ++from) {
        const int code = codes[from];
        if (code == targets.p3 || code == targets.prefecture || code == targets.county || code >= laterProvinces)
            break;
    }
    return from;
}

// The address from the scan that starts at the province record, record
// number provinceRecord of source, and runs to the record of the next province
// or to the end of the file. Each record meets the three tests in order,
// a later test seeing what an earlier one set; a name equal to one already
// taken (compared raw, leading spaces included) is not added again.
// std::nullopt when a read fails.
std::optional<QString> addressFromProvince(RegionSource &source, int provinceRecord, const Targets &targets)
{
    std::optional<QByteArrayView> chunk = source.records(provinceRecord, ScanChunkRecords);
    if (!chunk)
        return std::nullopt;
    std::span<const int> codes = source.knownCodes(provinceRecord, ScanChunkRecords);
    std::span<const QString> names = source.knownNames(provinceRecord, ScanChunkRecords);
    std::optional<CodePage936Decoder> decode; // opened for the first name the source does not know
    const auto nameOf = [&](int j, QByteArrayView record) {
        if (size_t(j) < names.size())
            return names[size_t(j)];
        if (!decode)
            decode.emplace();
        return regionRecordName(record, *decode);
    };
    const QString name1 = nameOf(0, recordAt(*chunk, 0));
    QString name2;
    QString name3;
    // Made in one allocation: a province's, a prefecture's and a county's
    // names fit in this many characters.
    QString address;
    address.reserve(AddressRoom);
    address += withoutLeadingSpaces(name1);
    address += u' ';
    // The scan starts at the province record itself, but its name is name1,
    // which every test refuses; so the tests begin with the record after it.
    int first = provinceRecord;
    int j = 1;
    // Every code of a later province lies at or above this; the codes of
    // this province lie below it.
    const int laterProvinces = targets.province + ProvinceCodeStep;
    for (;;) {
        for (; j < ScanChunkRecords; ++j) {
            // Records whose codes are known to be no target and to lie below
            // every later province are passed over without a look at their bytes.
            j = int(firstToLookAt(codes, size_t(j), targets, laterProvinces));
            if (j == ScanChunkRecords)
                break;
            const QByteArrayView record = recordAt(*chunk, j);
            if (record.isEmpty())
                return address; // the end of the file
            const int code = size_t(j) < codes.size() ? codes[size_t(j)] : regionRecordCode(record);
            if (isLaterProvince(code, targets.province))
                return address;
            if (code != targets.p3 && code != targets.prefecture && code != targets.county)
                continue;
            const QString name = nameOf(j, record);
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
                return address;
            }
        }
        first += ScanChunkRecords;
        j = 0;
        chunk = source.records(first, ScanChunkRecords);
        if (!chunk)
            return std::nullopt;
        codes = source.knownCodes(first, ScanChunkRecords);
        names = source.knownNames(first, ScanChunkRecords);
    }
}
} // namespace

std::optional<QString> lookupRegion(QStringView number)
{
    return lookupRegion(number, workFilePath(RegionFileName));
}

std::optional<QString> lookupRegion(QStringView number, const QString &filePath)
{
    RegionFile file(filePath);
    if (!file.isOpen())
        return std::nullopt;
    return lookupRegion(number, file);
}

std::optional<QString> lookupRegion(QStringView number, RegionSource &source)
{
    const std::optional<int> recordCount = source.recordCount();
    if (!recordCount)
        return std::nullopt;
    const Targets targets = targetsOf(number);
    int lo = 1;
    int hi = std::max(SearchedRecords, *recordCount);
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const std::span<const int> known = source.knownCodes(mid, 1);
        std::optional<QByteArrayView> record;
        if (known.empty() && !(record = source.records(mid, 1)))
            return std::nullopt;
        const int code = known.empty() ? regionRecordCode(*record) : known.front();
        if (code == targets.province)
            return addressFromProvince(source, mid, targets);
        if (targets.province < code)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return RegionNotFound;
}

} // namespace qivaro::rules
