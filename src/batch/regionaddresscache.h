#pragma once
// The addresses of region codes for batch work: the region code file read
// once into memory, the windows' lookup run over it, and what each code gives
// (its address, the address of the area today, whether the table holds it)
// remembered, since all of it depends on nothing but the six-digit code.
// One cache serves all the threads of a job: any of them may ask it.

#include "batch/preparedtext.h"
#include "rules/regiontableinmemory.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace qivaro::batch {

// What the table says about one region code, made ready once for all the
// rows that name the code.
struct RegionAnswer {
    // The address of the region, as the windows show it but without a space
    // at its end: "北京市 市辖区 朝阳区".
    PreparedText address;
    // Where the area the same code named belongs today: the addresses of the
    // codes in use today for it (rules/regionstoday.h), joined by "；"; the
    // address itself for a code in use, empty for a code the history does
    // not know. For 512323: "重庆市 市辖区 南川区".
    PreparedText addressToday;
    // The table holds a record of exactly this code.
    bool held = false;
};

class RegionAddressCache {
public:
    explicit RegionAddressCache(const QByteArray &tableBytes);

    // The answer for the region the first six characters of number (digits)
    // name, looked up once per code; it stays where it is while the cache
    // lives. Any thread.
    //   region(u"110105491231002").address.text == "北京市 市辖区 朝阳区"
    const RegionAnswer &region(QStringView number);

private:
    // Any thread: the table in memory is only read.
    QString addressOf(QStringView code);

    rules::RegionTableInMemory m_table;
    QSet<int> m_codes;
    // By six-digit code: its answer, null before it is first asked for. A
    // million entries, reached in one step without a lock.
    std::vector<std::atomic<const RegionAnswer *>> m_answerOf;
    // Answers join m_answers one at a time.
    std::mutex m_adding;
    std::deque<RegionAnswer> m_answers; // never moved once made
};

} // namespace qivaro::batch
