#include "rules/regionstoday.h"

#include "rules/decimalvalue.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace qivaro::rules {

namespace {
constexpr int CodeLength = 6;

// The history as the built-in text source holds it: a header line, then for
// each code a line of the code, a tab and the codes in use today separated
// by ";". Kept as numbers, read once: a batch run asks for thousands of codes.
struct History {
    struct Entry {
        int code;
        qsizetype first; // its codes today: today[first] to today[first + count - 1]
        qsizetype count;
    };
    std::vector<Entry> entries; // by code, ascending
    std::vector<int> today;
};

// The value of the six digits of a line of the source, or -1 when they are
// not six digits.
int codeAt(QByteArrayView text)
{
    if (text.size() != CodeLength)
        return -1;
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return -1;
        value = value * 10 + (ch - '0');
    }
    return value;
}

History readHistory()
{
    QFile source(QStringLiteral(":/qivaro/regions-today.tsv"));
    if (!source.open(QIODevice::ReadOnly))
        qFatal("the built-in list of region codes in use today is missing");
    const QByteArray text = source.readAll();
    History history;
    // Each part of text between separators, in turn.
    const auto forEachPart = [](QByteArrayView whole, char separator, const auto &take) {
        for (qsizetype from = 0; from <= whole.size();) {
            qsizetype to = whole.indexOf(separator, from);
            if (to < 0)
                to = whole.size();
            take(whole.sliced(from, to - from));
            from = to + 1;
        }
    };
    forEachPart(text, '\n', [&](QByteArrayView line) {
        const qsizetype tab = line.indexOf('\t');
        const int code = tab < 0 ? -1 : codeAt(line.first(tab));
        if (code < 0) // the header, or an empty line
            return;
        History::Entry entry{code, qsizetype(history.today.size()), 0};
        forEachPart(line.sliced(tab + 1), ';', [&](QByteArrayView today) {
            if (const int value = codeAt(today); value >= 0) {
                history.today.push_back(value);
                ++entry.count;
            }
        });
        history.entries.push_back(entry);
    });
    std::sort(history.entries.begin(), history.entries.end(),
              [](const History::Entry &a, const History::Entry &b) { return a.code < b.code; });
    return history;
}
} // namespace

QStringList regionCodesToday(QStringView code)
{
    // Read once, on first use; thread-safe, and never changed afterwards.
    static const History history = readHistory();
    const int value = code.size() == CodeLength ? leadingDigitsValue(code, CodeLength) : -1;
    const auto found = std::lower_bound(history.entries.begin(), history.entries.end(), value,
                                        [](const History::Entry &entry, int wanted) { return entry.code < wanted; });
    if (value < 0 || found == history.entries.end() || found->code != value)
        return {};
    QStringList codes;
    codes.reserve(found->count);
    for (qsizetype i = 0; i < found->count; ++i) {
        // Six digits, zeros in front.
        QString text(CodeLength, Qt::Uninitialized);
        char16_t *const digits = reinterpret_cast<char16_t *>(text.data());
        int rest = history.today[size_t(found->first + i)];
        for (qsizetype at = CodeLength - 1; at >= 0; --at, rest /= 10)
            digits[at] = char16_t(u'0' + rest % 10);
        codes.append(std::move(text));
    }
    return codes;
}

} // namespace qivaro::rules
