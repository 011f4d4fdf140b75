#include "batch/regionaddresscache.h"

#include "batch/delimitedtextwriter.h"
#include "rules/decimalvalue.h"
#include "rules/idrules.h"
#include "rules/regionlookup.h"
#include "rules/regionstoday.h"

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
    if (m_bytesFor && m_bytesFor != OutputEncoding::Utf8)
        m_gb18030 = QStringEncoder("GB18030");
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
    // Made outside the lock, so that threads look up different codes side
    // by side; of two made for the same code at once, the first one stays.
    AnswerTexts texts;
    texts.address = addressOf(code);
    QStringList addresses;
    for (const QString &today : rules::regionCodesToday(code))
        addresses << (today == code ? texts.address : addressOf(today)); // a code in use names itself
    texts.addressToday = addresses.join(QStringLiteral("；"));
    qsizetype addressUtf8 = 0;
    if (m_bytesFor == OutputEncoding::Utf8) {
        texts.utf8 = texts.address.toUtf8();
        addressUtf8 = texts.utf8.size();
        texts.utf8 += texts.addressToday.toUtf8();
    }
    const bool held = code.size() == 6 && m_codes.contains(key);
    const std::lock_guard adding(m_adding);
    if (const RegionAnswer *known = answerOf(key).load(std::memory_order_relaxed))
        return *known;
    // One encoder for the job, used under the lock: opening one takes longer
    // than encoding an address.
    qsizetype addressGb18030 = 0;
    if (m_gb18030.isValid()) {
        texts.gb18030 = m_gb18030.encode(texts.address);
        addressGb18030 = texts.gb18030.size();
        texts.gb18030 += m_gb18030.encode(texts.addressToday);
    }
    const AnswerTexts &kept = m_texts.emplace_back(std::move(texts));
    const auto bytes = [](const QByteArray &both, qsizetype address) {
        return RegionAnswer::Bytes{both.constData(), qint32(address), qint32(both.size() - address)};
    };
    const RegionAnswer &answer = m_answers.emplace_back(RegionAnswer{
        reinterpret_cast<const char16_t *>(kept.address.utf16()),
        reinterpret_cast<const char16_t *>(kept.addressToday.utf16()), qint32(kept.address.size()),
        qint32(kept.addressToday.size()), bytes(kept.utf8, addressUtf8), bytes(kept.gb18030, addressGb18030),
        writtenAsIs(kept.address), writtenAsIs(kept.addressToday), held});
    answerOf(key).store(&answer, std::memory_order_release);
    return answer;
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
