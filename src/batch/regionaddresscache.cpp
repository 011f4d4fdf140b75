#include "batch/regionaddresscache.h"

#include "batch/delimitedtextwriter.h"
#include "rules/decimalvalue.h"
#include "rules/regionlookup.h"
#include "rules/regionrecord.h"
#include "rules/regionstoday.h"

namespace qivaro::batch {

RegionAddressCache::RegionAddressCache(const QByteArray &tableBytes)
    : m_table(tableBytes)
    , m_answerOf(1000000)
{
    const int count = m_table.recordCount().value_or(0);
    for (int n = 1; n <= count; ++n)
        m_codes.insert(rules::regionRecordCode(m_table.records(n, 1).value_or(QByteArrayView())));
}

const RegionAnswer &RegionAddressCache::region(QStringView number)
{
    const QStringView code = number.first(qMin<qsizetype>(6, number.size()));
    const int key = rules::decimalValue(code); // six digits at most: below a million
    if (const RegionAnswer *known = m_answerOf[key].load(std::memory_order_acquire))
        return *known;
    // Made outside the lock, so that threads look up different codes side
    // by side; of two made for the same code at once, the first one stays.
    AnswerTexts texts;
    texts.address = addressOf(code);
    QStringList addresses;
    for (const QString &today : rules::regionCodesToday(code))
        addresses << (today == code ? texts.address : addressOf(today)); // a code in use names itself
    texts.addressToday = addresses.join(QStringLiteral("；"));
    texts.utf8 = texts.address.toUtf8();
    const qsizetype addressBytes = texts.utf8.size();
    texts.utf8 += texts.addressToday.toUtf8();
    const bool held = code.size() == 6 && m_codes.contains(key);
    const std::lock_guard adding(m_adding);
    if (const RegionAnswer *known = m_answerOf[key].load(std::memory_order_relaxed))
        return *known;
    const AnswerTexts &kept = m_texts.emplace_back(std::move(texts));
    const RegionAnswer &answer = m_answers.emplace_back(RegionAnswer{
        reinterpret_cast<const char16_t *>(kept.address.utf16()),
        reinterpret_cast<const char16_t *>(kept.addressToday.utf16()), kept.utf8.constData(),
        qint32(kept.address.size()), qint32(kept.addressToday.size()), qint32(addressBytes),
        qint32(kept.utf8.size() - addressBytes), writtenAsIs(kept.address), writtenAsIs(kept.addressToday), held});
    m_answerOf[key].store(&answer, std::memory_order_release);
    return answer;
}

QString RegionAddressCache::addressOf(QStringView code)
{
    // The address of a code asked for before is known; today's codes are
    // asked for again and again, by all the codes they took over from.
    if (code.size() == 6) {
        if (const RegionAnswer *known = m_answerOf[rules::decimalValue(code)].load(std::memory_order_acquire))
            return known->address().text.toString();
    }
    // A table in memory cannot fail to be read. The windows show some
    // addresses with a space after them ("香港特别行政区 "); a cell does not.
    QString found = rules::lookupRegion(code, m_table).value_or(QString());
    while (found.endsWith(u' '))
        found.chop(1);
    return found;
}

} // namespace qivaro::batch
