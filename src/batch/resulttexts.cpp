/*
 * Fills the eight result cells of ResultTexts for each judged number. Texts that come from short
 * lists (verdicts, verdicts by expected check character, document types, sexes and every
 * combination of warnings) are built once in a static PreparedTexts with their UTF-8 and GB18030
 * bytes, and describe() picks them by index. The new number and birthday are laid out per row into
 * the object's own buffers, and region texts come from the RegionAnswer. The few texts with no
 * prepared bytes are kept in QString members, so the cells can point at them.
 */
#include "batch/resulttexts.h"

#include "batch/asciirun.h"
#include "batch/preparedtext.h"
#include "batch/regionaddresscache.h"
#include "common/gb18030.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
// The result texts that come from short lists, made ready once.
struct PreparedTexts {
    // Sized for fault values 0 through CheckChar, so a fault indexes verdicts directly.
    static constexpr int Faults = int(rules::NumberFault::CheckChar) + 1;
    PreparedText verdicts[Faults];     // by fault, but for a wrong check character
    PreparedText checkVerdicts[11];    // a wrong check character, by the right one: 0-9, x
    PreparedText types[DocumentTypeCount];
    PreparedText sexes[2];             // by rules::Sex
    // One text per subset of warnings: were WarningCount 3, there would be eight entries, entry 5
    // joining the texts of Warning(1) and Warning(4).
    PreparedText warnings[1u << WarningCount]; // by the warnings' bits
    // The birthday as text and in each encoding, laid out once.
    rules::BirthdayWriter<char16_t> birthdayText{rules::BirthdayWords};
    rules::BirthdayWriter<char> birthdayUtf8 = birthdayWordBytes([](QStringView word) { return word.toUtf8(); });
    rules::BirthdayWriter<char> birthdayGb18030 = birthdayWordBytes(toGb18030);

    // The words encoded for a writer of bytes, which lays them out (a copy of its own).
    static rules::BirthdayWriter<char> birthdayWordBytes(QByteArray (*encode)(QStringView))
    {
        // The views in words point into bytes, which ends on return; the writer's copy is what
        // keeps the words alive.
        std::array<QByteArray, 3> bytes;
        std::array<std::string_view, 3> words;
        for (size_t word = 0; word < words.size(); ++word) {
            bytes[word] = encode(QStringView(rules::BirthdayWords[word]));
            words[word] = std::string_view(bytes[word]);
        }
        return rules::BirthdayWriter<char>(words);
    }

    PreparedTexts()
    {
        for (int fault = 0; fault < Faults; ++fault) {
            // The CheckChar slot stays empty: that verdict depends on the expected character, and
            // verdict() takes it from checkVerdicts instead.
            if (rules::NumberFault(fault) != rules::NumberFault::CheckChar)
                verdicts[fault] = PreparedText(verdictText({rules::NumberFault(fault), {}}));
        }
        for (int check = 0; check < 11; ++check) {
            // Slot 10 holds a lowercase x, the one letter verdict() looks up.
            const QString expected = check < 10 ? QString(QChar(u'0' + check)) : QStringLiteral("x");
            checkVerdicts[check] = PreparedText(verdictText({rules::NumberFault::CheckChar, expected}));
        }
        for (int type = 0; type < DocumentTypeCount; ++type)
            types[type] = PreparedText(documentTypeText(DocumentType(type)));
        // Slots follow sexOf(), so the enum's values, not the loop's order, decide where each text
        // lands.
        for (const char16_t digit : {u'0', u'1'})
            sexes[int(rules::sexOf(digit))] = PreparedText(rules::sexText(digit));
        for (unsigned bits = 0; bits < std::size(warnings); ++bits) {
            QStringList texts;
            for (int bit = 0; bit < WarningCount; ++bit) {
                if (bits & (1u << bit))
                    texts << warningText(Warning(1u << bit));
            }
            warnings[bits] = PreparedText(texts.join(QStringLiteral("；")));
        }
    }

    static const PreparedTexts &get()
    {
        // Built once, on first use; C++ makes that initialization thread-safe.
        static const PreparedTexts texts;
        return texts;
    }

    // Null for a check character that is none.
    const PreparedText *verdict(const rules::Verdict &verdict) const
    {
        if (verdict.fault != rules::NumberFault::CheckChar)
            return &verdicts[int(verdict.fault)];
        const QString &expected = verdict.expectedCheckChar;
        if (expected.size() != 1)
            return nullptr;
        // An expected '7' picks checkVerdicts[7], and a lowercase x picks slot 10; any other
        // expected text has no prepared verdict.
        if (expected.front() >= u'0' && expected.front() <= u'9')
            return &checkVerdicts[expected.front().unicode() - u'0'];
        return expected.front() == u'x' ? &checkVerdicts[10] : nullptr;
    }
};

} // namespace

void ResultTexts::describe(const NumberResult &result)
{
    // An empty cell empties all eight columns.
    if (result.empty) {
        std::fill(std::begin(cells), std::end(cells), TextCell());
        return;
    }
    const OutputEncoding encoding = m_encoding;
    const PreparedTexts &prepared = PreparedTexts::get();
    // A verdict with no prepared text is made here as text alone, without bytes, so the writer
    // encodes it; m_verdict keeps it alive for the cell.
    if (const PreparedText *verdict = prepared.verdict(result.verdict))
        cells[0] = verdict->cell(encoding);
    else
        cells[0] = {m_verdict = verdictText(result.verdict)};
    if (result.passed()) {
        const QStringView number = result.newNumberText();
        narrowAscii(number.utf16(), rules::NewNumberLength, m_newNumberBytes); // digits and x: all of it
        const QByteArrayView numberBytes(m_newNumberBytes, rules::NewNumberLength);
        cells[1] = {number, numberBytes};
        // Digits and words: nothing to quote or mark.
        const auto &bytes = encoding == OutputEncoding::Utf8 ? prepared.birthdayUtf8 : prepared.birthdayGb18030;
        // GBK output, not being UTF-8, takes the GB18030 layout; each write() returns the length
        // it laid out.
        cells[4] = {QStringView(m_birthday, prepared.birthdayText.write(number, m_birthday)),
                    QByteArrayView(m_birthdayBytes, bytes.write(number, m_birthdayBytes)), true};
        cells[5] = prepared.sexes[int(result.sex)].cell(encoding);
    } else {
        // A number that did not pass has no new number, birthday or sex.
        cells[1] = cells[4] = cells[5] = TextCell();
    }
    if (const RegionAnswer *region = result.region) {
        cells[2] = region->address(encoding);
        cells[3] = region->addressToday(encoding);
    } else {
        cells[2] = cells[3] = TextCell();
    }
    // A foreign resident's type names the nationality, so it is built per row and kept in m_type,
    // without bytes.
    if (result.nationality.isEmpty())
        cells[6] = prepared.types[int(result.type)].cell(encoding);
    else
        cells[6] = {m_type = documentTypeText(result.type) + QStringLiteral("（") + result.nationality + QStringLiteral("）")};
    // The warnings' bits index the table directly, one entry per combination.
    cells[7] = prepared.warnings[result.warnings].cell(encoding);
}

} // namespace qivaro::batch
