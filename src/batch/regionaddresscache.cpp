#include "batch/regionaddresscache.h"

#include "batch/delimitedtextwriter.h"
#include "rules/decimalvalue.h"
#include "rules/idrules.h"
#include "rules/regionlookup.h"
#include "rules/regionstoday.h"

#include <QStringEncoder>

#include <cstring>
#include <new>

namespace qivaro::batch {

namespace {
constexpr size_t Codes = 1000000; // six digits
} // namespace

RegionAddressCache::RegionAddressCache(const QByteArray &tableBytes, std::optional<OutputEncoding> bytesFor)
    : m_table(tableBytes)
    , m_bytesFor(bytesFor)
    , m_answerOf(static_cast<const RegionAnswer **>(std::calloc(Codes, sizeof(const RegionAnswer *))))
{
    if (!m_answerOf)
        throw std::bad_alloc();
    const int count = m_table.recordCount().value_or(0);
    for (const int code : m_table.knownCodes(1, count))
        m_codes.insert(code);
}

const RegionAnswer &RegionAddressCache::region(QStringView number)
{
    const QStringView code = number.first(qMin<qsizetype>(6, number.size()));
    const int key = rules::digitsValue(code); // six digits at most: below a million
    if (const RegionAnswer *known = answerOf(key).load(std::memory_order_acquire))
        return *known;
    // Made without a lock, so that threads meeting new codes (all of them
    // at the start of a job) make their answers side by side; of two made
    // for the same code at once, the first one stays.
    const QString address = addressOf(code);
    QStringList addresses;
    for (const QString &today : rules::regionCodesToday(code))
        addresses << (today == code ? address : addressOf(today)); // a code in use names itself
    const RegionAnswer *answer =
        newAnswer(address, addresses.join(QStringLiteral("；")), code.size() == 6 && m_codes.contains(key));
    const RegionAnswer *first = nullptr;
    if (answerOf(key).compare_exchange_strong(first, answer, std::memory_order_acq_rel))
        return *answer;
    return *first; // the record made here stays unused
}

const RegionAnswer *RegionAddressCache::newAnswer(const QString &address, const QString &addressToday, bool held)
{
    const auto encoded = [this](const QString &text) {
        if (m_bytesFor == OutputEncoding::Utf8)
            return text.toUtf8();
        if (!m_bytesFor)
            return QByteArray();
        // One encoder a thread: opening one takes longer than encoding an address.
        thread_local QStringEncoder gb18030("GB18030");
        return QByteArray(gb18030.encode(text));
    };
    const bool sameToday = addressToday == address;
    const QByteArray addressBytes = encoded(address);
    const QByteArray todayBytes = sameToday ? QByteArray() : encoded(addressToday);
    RegionAnswer header;
    header.m_addressBytes = qint32(addressBytes.size());
    header.m_todayBytesFrom = sameToday ? 0 : qint32(addressBytes.size());
    header.m_todayBytes = qint32(sameToday ? addressBytes.size() : todayBytes.size());
    header.m_addressLength = qint32(address.size());
    header.m_todayFrom = sameToday ? 0 : qint32(address.size());
    header.m_todayLength = qint32(addressToday.size());
    header.m_utf8 = m_bytesFor == OutputEncoding::Utf8;
    header.m_gb18030 = m_bytesFor && !header.m_utf8;
    header.m_addressAsIs = writtenAsIs(address);
    header.m_todayAsIs = writtenAsIs(addressToday);
    header.m_held = held;
    const qsizetype characters = address.size() + (sameToday ? 0 : addressToday.size());
    RegionAnswer *answer = roomForRecord(sizeof(RegionAnswer) + size_t(header.bytesSize() + 1) + size_t(characters) * 2);
    *answer = header;
    char *bytes = const_cast<char *>(answer->bytes());
    std::memcpy(bytes, addressBytes.constData(), size_t(addressBytes.size()));
    std::memcpy(bytes + addressBytes.size(), todayBytes.constData(), size_t(todayBytes.size()));
    char16_t *texts = const_cast<char16_t *>(answer->texts());
    std::memcpy(texts, address.utf16(), size_t(address.size()) * 2);
    if (!sameToday)
        std::memcpy(texts + address.size(), addressToday.utf16(), size_t(addressToday.size()) * 2);
    return answer;
}

RegionAnswer *RegionAddressCache::roomForRecord(size_t bytes)
{
    // Blocks of 64 KiB, or one for a record that large.
    constexpr size_t BlockLines = 1024;
    const size_t lines = (bytes + RecordAlignment - 1) / RecordAlignment;
    const std::lock_guard adding(m_adding);
    if (lines > m_freeLines) {
        const size_t blockLines = qMax(lines, BlockLines);
        m_free = m_blocks.emplace_back(new RecordLine[blockLines]).get();
        m_freeLines = blockLines;
    }
    RegionAnswer *record = new (m_free) RegionAnswer;
    m_free += lines;
    m_freeLines -= lines;
    return record;
}

QString RegionAddressCache::addressOf(QStringView code)
{
    // The address of a code asked for before is known; today's codes are
    // asked for again and again, by all the codes they took over from.
    if (code.size() == 6) {
        if (const RegionAnswer *known = answerOf(rules::decimalValue(code)).load(std::memory_order_acquire))
            return known->address(OutputEncoding::Utf8).text.toString();
    }
    // A table in memory cannot fail to be read. The windows show some
    // addresses with a space after them ("香港特别行政区 "); a cell does not.
    QString found = rules::lookupRegion(code, m_table).value_or(QString());
    while (found.endsWith(u' '))
        found.chop(1);
    return found;
}

} // namespace qivaro::batch
