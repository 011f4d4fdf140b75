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
#include <QStringEncoder>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace qivaro::batch {

// What the table says about one region code, made ready once for all the
// rows that name the code: two texts, as result cells with their bytes in
// the output's encoding (UTF-8 or GB18030), that point at texts the cache
// keeps. One cache line: a table of
// numbers from all over the country names thousands of codes, and a row
// reads its code's answer from memory that other rows' codes have pushed out.
struct alignas(64) RegionAnswer {
    // The address of the region, as the windows show it but without a space
    // at its end: "北京市 市辖区 朝阳区".
    TextCell address(OutputEncoding encoding) const
    {
        const Bytes &bytes = bytesFor(encoding);
        return {{addressText, addressLength}, {bytes.data, bytes.address}, addressAsIs};
    }
    // Where the area the same code named belongs today: the addresses of the
    // codes in use today for it (rules/regionstoday.h), joined by "；"; the
    // address itself for a code in use, empty for a code the history does
    // not know. For 512323: "重庆市 市辖区 南川区".
    TextCell addressToday(OutputEncoding encoding) const
    {
        const Bytes &bytes = bytesFor(encoding);
        return {{todayText, todayLength}, {bytes.data + bytes.address, bytes.today}, todayAsIs};
    }

    // Both texts' bytes in one encoding, one after the other, and their sizes.
    struct Bytes {
        const char *data;
        qint32 address;
        qint32 today;
    };
    // GBK output takes GB18030's.
    const Bytes &bytesFor(OutputEncoding encoding) const { return encoding == OutputEncoding::Utf8 ? utf8 : gb18030; }

    const char16_t *addressText;
    const char16_t *todayText;
    qint32 addressLength;
    qint32 todayLength;
    Bytes utf8;
    Bytes gb18030;
    bool addressAsIs;
    bool todayAsIs;
    // The table holds a record of exactly this code.
    bool held;
};
static_assert(sizeof(RegionAnswer) == 64);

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
    // at a time: where the answer is, for a row far ahead; the answer, for
    // one nearer; its bytes, for one near. Without waiting, and without effect
    // on anything but the time the reading then takes.
    enum class Ahead { Far, Nearer, Near };
    void prefetch(int code, Ahead ahead) const
    {
        if (code < 0)
            return;
        if (ahead == Ahead::Far) {
            __builtin_prefetch(&m_answerOf[code]);
        } else if (const RegionAnswer *answer = answerOf(code).load(std::memory_order_relaxed)) {
            if (ahead == Ahead::Nearer)
                __builtin_prefetch(answer);
            else if (m_bytesFor)
                __builtin_prefetch(answer->bytesFor(*m_bytesFor).data);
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
    // What the answers point at: both texts, and their bytes in the output's
    // encoding one after the other (the other encoding's left empty).
    struct AnswerTexts {
        QString address;
        QString addressToday;
        QByteArray utf8;
        QByteArray gb18030;
    };
    // Answers join m_answers one at a time; neither moves once made.
    std::mutex m_adding;
    QStringEncoder m_gb18030; // when the answers carry GB18030's bytes
    std::deque<RegionAnswer> m_answers;
    std::deque<AnswerTexts> m_texts;
};

} // namespace qivaro::batch
