#pragma once
// The addresses of region codes for batch work: the region code file read
// once into memory, the windows' lookup run over it, and what each code gives
// (its address, the address of the area today, whether the table holds it)
// remembered, since all of it depends on nothing but the six-digit code.
// One cache serves all the threads of a job: any of them may ask it.

#include "batch/rowwriter.h"
#include "batch/tableformat.h"
#include "rules/decimalvalue.h"
#include "rules/regiontableinmemory.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qivaro::batch {

// What the table says about one region code, made ready once for all the
// rows that name the code: two texts, as result cells with their bytes in
// the output's encoding (UTF-8 or GB18030). A table of numbers from all over
// the country names thousands of codes, and a row reads its code's answer
// from memory that other rows' codes have pushed out: the answer, both
// texts' bytes right after it and then the texts themselves lie in one
// record, so that a row's bytes come in the cache lines of the answer (one
// for most codes in use, whose two texts are one).
class RegionAnswer {
public:
    // The address of the region, as the windows show it but without a space
    // at its end: "北京市 市辖区 朝阳区".
    TextCell address(OutputEncoding encoding) const
    {
        return {{texts(), m_addressLength}, bytesIn(encoding, 0, m_addressBytes), m_addressAsIs};
    }
    // Where the area the same code named belongs today: the addresses of the
    // codes in use today for it (rules/regionstoday.h), joined by "；"; the
    // address itself for a code in use, empty for a code the history does
    // not know. For 512323: "重庆市 市辖区 南川区".
    TextCell addressToday(OutputEncoding encoding) const
    {
        return {{texts() + m_todayFrom, m_todayLength}, bytesIn(encoding, m_todayBytesFrom, m_todayBytes),
                m_todayAsIs};
    }
    // The table holds a record of exactly this code.
    bool held() const { return m_held; }

private:
    friend class RegionAddressCache;
    RegionAnswer() = default;

    // The record: this, the bytes of the address and of today's (unless it
    // is the address), then the same texts' characters.
    const char *bytes() const { return reinterpret_cast<const char *>(this + 1); }
    qsizetype bytesSize() const { return qMax(m_addressBytes, m_todayBytesFrom + m_todayBytes); }
    const char16_t *texts() const
    {
        return reinterpret_cast<const char16_t *>(bytes() + (bytesSize() + 1) / 2 * 2);
    }
    // GBK output takes GB18030's bytes.
    QByteArrayView bytesIn(OutputEncoding encoding, qint32 from, qint32 size) const
    {
        const bool carried = encoding == OutputEncoding::Utf8 ? m_utf8 : m_gb18030;
        return carried ? QByteArrayView(bytes() + from, size) : QByteArrayView();
    }

    qint32 m_addressBytes = 0;
    qint32 m_todayBytesFrom = 0; // 0 when today's is the address
    qint32 m_todayBytes = 0;
    qint32 m_addressLength = 0;
    qint32 m_todayFrom = 0; // in characters, 0 when today's is the address
    qint32 m_todayLength = 0;
    bool m_utf8 = false;    // the bytes are UTF-8's
    bool m_gb18030 = false; // the bytes are GB18030's
    bool m_addressAsIs = false;
    bool m_todayAsIs = false;
    bool m_held = false;
};

class RegionAddressCache {
public:
    // bytesFor: the output encoding whose bytes the answers carry (GBK
    // output's: GB18030's); none for output that takes the texts. Bytes of
    // another encoding are empty, and a writer encodes the text instead.
    RegionAddressCache(const QByteArray &tableBytes, std::optional<OutputEncoding> bytesFor);

    // The answer for the region the first six characters of number (digits)
    // name, looked up once per code; it stays where it is while the cache
    // lives. Any thread.
    //   region(u"110105491231002").address(OutputEncoding::Utf8).text == u"北京市 市辖区 朝阳区"
    const RegionAnswer &region(QStringView number);

    // The code a number cell most likely names: its first six characters,
    // when they are digits (the usual cell, digits alone); -1 otherwise.
    static int likelyCode(QStringView cell) { return rules::leadingDigitsValue(cell, 6); }
    // Asks the processor to bring into its cache what region() and the
    // writers will read for code (from likelyCode()) of a row ahead, a step
    // at a time: where the answer is, for a row far ahead; the answer with
    // its bytes (the record's first two cache lines), for one near. Without
    // waiting, and without effect on anything but the time the reading then
    // takes.
    enum class Ahead { Far, Near };
    void prefetch(int code, Ahead ahead) const
    {
        if (code < 0)
            return;
        if (ahead == Ahead::Far) {
            __builtin_prefetch(&m_answerOf[code]);
        } else if (const RegionAnswer *answer = answerOf(code).load(std::memory_order_relaxed)) {
            __builtin_prefetch(answer);
            __builtin_prefetch(reinterpret_cast<const char *>(answer) + RecordAlignment);
        }
    }

private:
    // Any thread: the table in memory is only read.
    QString addressOf(QStringView code);

    rules::RegionTableInMemory m_table;
    QSet<int> m_codes;
    std::optional<OutputEncoding> m_bytesFor;
    // By six-digit code: its answer, null before it is first asked for. A
    // million entries, reached in one step without a lock; allocated zeroed,
    // so that only the memory of the codes asked for is ever touched.
    struct FreeMemory {
        void operator()(void *memory) const { std::free(memory); }
    };
    std::unique_ptr<const RegionAnswer *[], FreeMemory> m_answerOf;
    std::atomic_ref<const RegionAnswer *> answerOf(int key) const { return std::atomic_ref(m_answerOf[key]); }
    // The answers' records, one after the other in blocks that never move,
    // each on a cache line of its own; room for one taken at a time.
    static constexpr size_t RecordAlignment = 64;
    struct alignas(RecordAlignment) RecordLine {
        char bytes[RecordAlignment];
    };
    // A new answer's record, its bytes in the output's encoding; any thread.
    const RegionAnswer *newAnswer(const QString &address, const QString &addressToday, bool held);
    // Room for a record of that many bytes.
    RegionAnswer *roomForRecord(size_t bytes);
    std::mutex m_adding;
    std::vector<std::unique_ptr<RecordLine[]>> m_blocks;
    RecordLine *m_free = nullptr;
    size_t m_freeLines = 0;
};

} // namespace qivaro::batch
