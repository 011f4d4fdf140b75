#include "rules/idrules.h"

#include "rules/decimalvalue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qivaro::rules {

namespace {
bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool monthAndDayPlausible(int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

constexpr int BodyLength = 17;

// Where the birthday and the sex digit lie in a number (0-based): an old
// number holds two digits of the year, a new one four.
struct BirthLayout {
    int year, yearLength, month, day, sexDigit;
};

BirthLayout birthLayoutOf(QStringView number)
{
    if (number.size() == NewNumberLength)
        return {6, 4, 10, 12, 16};
    return {6, 2, 8, 10, 14};
}

// Characters from..from + length - 1 (0-based), cut short at the text's end.
QStringView part(QStringView text, int from, int length)
{
    return text.mid(from, length);
}

// The check character of a 17-digit body, without making a text of it.
QChar checkCharacter(QStringView body)
{
    // The digit at position 18 - i carries the weight 2^i mod 11, i = 17..1.
    static constexpr auto Weights = [] {
        std::array<int, BodyLength> weights{};
        int weight = 1;
        for (int position = BodyLength; position >= 1; --position) {
            weight = weight * 2 % 11;
            weights[position - 1] = weight;
        }
        return weights;
    }();
    const char16_t *const digits = body.utf16();
    int sum = 0;
    qsizetype position = 0;
#ifdef __SSE2__
    // Sixteen digits by their weights in two multiplications of eight.
    static constexpr auto Weights16 = [] {
        std::array<qint16, 16> weights{};
        for (size_t at = 0; at < weights.size(); ++at)
            weights[at] = qint16(Weights[at]);
        return weights;
    }();
    const __m128i digit0 = _mm_set1_epi16(u'0');
    const auto products = [&](int from) {
        const __m128i values = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(digits + from)), digit0);
        return _mm_madd_epi16(values, _mm_loadu_si128(reinterpret_cast<const __m128i *>(Weights16.data() + from)));
    };
    __m128i sums = _mm_add_epi32(products(0), products(8));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
    sum = _mm_cvtsi128_si32(sums);
    position = 16;
#endif
    for (; position < BodyLength; ++position)
        sum += (digits[position] - u'0') * Weights[position];
    switch (const int r = sum % 11) {
    case 0:
        return u'1';
    case 1:
        return u'0';
    case 2:
        return u'x';
    default:
        return QChar(u'0' + 12 - r);
    }
}

// The parts are a few characters each: copied one by one, not by a call.
// Characters go into bytes only as ASCII, as the digits of a number that
// passed its tests are.
template <typename Char>
void put(QStringView text, Char *&out)
{
    for (const QChar ch : text)
        *out++ = Char(ch.unicode());
}
template <typename Char>
void put(std::basic_string_view<Char> word, Char *&out)
{
    for (const Char unit : word)
        *out++ = unit;
}

// The year, month and day with the words between them, written at out;
// where the text ends.
template <typename Char, typename Words>
Char *writeBirthday(QStringView year4, QStringView month2, QStringView day2, const Words &words, Char *out)
{
    put(year4, out);
    put(words[0], out);
    put(month2, out);
    put(words[1], out);
    put(day2, out);
    put(words[2], out);
    return out;
}

constexpr qsizetype BirthdayWordsLength = BirthdayWords[0].size() + BirthdayWords[1].size() + BirthdayWords[2].size();

// Characters 1-6, "19", then characters 7-15 of an old number, written at
// out (room for 17); where they end.
char16_t *writeUpgradeBody(QStringView oldNumber, char16_t *out)
{
    put(oldNumber.first(qMin<qsizetype>(6, oldNumber.size())), out);
    put(u"19", out);
    put(oldNumber.mid(6, 9), out);
    return out;
}
} // namespace

QString chars(QStringView text, int a, int b)
{
    const qsizetype first = qMax(a, 1) - 1;
    const qsizetype last = qMin<qsizetype>(b, text.size()); // 1-based, inclusive
    if (first >= last)
        return {};
    return text.sliced(first, last - first).toString();
}

bool digitsOnly(QStringView text, int count)
{
    return count <= text.size() && leadingDigits(text.first(count)) == count;
}

qsizetype leadingDigits(QStringView text)
{
    const char16_t *const chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
#ifdef __SSE2__
    // Eight characters at a time: a character less '0' is 0 to 9, unsigned,
    // only for a digit. A text of eight or more ends with the last eight,
    // which overlap what went before and was found to be digits.
    if (size >= 8) {
        const __m128i digit0 = _mm_set1_epi16(u'0');
        const __m128i nine = _mm_set1_epi16(9);
        const auto notDigits = [&](qsizetype from) {
            const __m128i values = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + from)), digit0);
            const __m128i beyond = _mm_subs_epu16(values, nine);
            return ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128()))) & 0xFFFFu;
        };
        for (;; at += 8) {
            const qsizetype from = qMin(at, size - 8);
            if (const unsigned found = notDigits(from))
                return from + std::countr_zero(found) / 2;
            if (from + 8 == size)
                return size;
        }
    }
#endif
    while (at < size && isDigit(chars[at]))
        ++at;
    return at;
}

QString upgradeBody(QStringView oldNumber)
{
    char16_t body[BodyLength];
    return QString(reinterpret_cast<QChar *>(body), writeUpgradeBody(oldNumber, body) - body);
}

QString checkChar(QStringView body)
{
    if (body.size() != BodyLength || !digitsOnly(body, BodyLength))
        return {};
    return QString(checkCharacter(body));
}

bool endsInCheckChar(QStringView number)
{
    if (number.size() != NewNumberLength || !digitsOnly(number, BodyLength))
        return false;
    return isCheckChar(number[BodyLength], checkCharacter(number.first(BodyLength)));
}

bool isCheckChar(QChar last, QChar expected)
{
    return last == expected || (expected == u'x' && last == u'X');
}

QChar checkCharOfDigits(QStringView body)
{
    return checkCharacter(body);
}

QString upgradedNumber(QStringView oldNumber)
{
    char16_t number[NewNumberLength];
    return QString(reinterpret_cast<QChar *>(number), writeUpgradedNumber(oldNumber, number));
}

qsizetype writeUpgradedNumber(QStringView oldNumber, char16_t *out)
{
    char16_t *const end = writeUpgradeBody(oldNumber, out);
    const QStringView body(out, end - out);
    if (body.size() != BodyLength || !digitsOnly(body, BodyLength))
        return body.size();
    *end = checkCharacter(body).unicode();
    return NewNumberLength;
}

void writeNewNumber(QStringView number, char16_t *out)
{
    if (number.size() != NewNumberLength) {
        writeUpgradedNumber(number, out);
        return;
    }
    std::copy_n(number.utf16(), NewNumberLength, out);
    // Only the check character can be a letter: X is written x.
    if (out[NewNumberLength - 1] == u'X')
        out[NewNumberLength - 1] = u'x';
}

BirthFields birthFieldsOf(QStringView number)
{
    const BirthLayout at = birthLayoutOf(number);
    const QString century = at.yearLength == 2 ? QStringLiteral("19") : QString();
    return {century + part(number, at.year, at.yearLength).toString(), part(number, at.month, 2).toString(),
            part(number, at.day, 2).toString(), sexDigitOf(number)};
}

CalendarDay birthDateOf(QStringView number)
{
    const BirthLayout at = birthLayoutOf(number);
    const int century = at.yearLength == 2 ? 1900 : 0;
    return {century + digitsValue(number.sliced(at.year, at.yearLength)), digitsValue(number.sliced(at.month, 2)),
            digitsValue(number.sliced(at.day, 2))};
}

template <typename Char>
BirthdayWriter<Char>::BirthdayWriter(const std::array<std::basic_string_view<Char>, 3> &words)
{
    if (8 + words[0].size() + words[1].size() + words[2].size() > size_t(Room))
        qFatal("birthday words longer than a birthday text has room for");
    // The year starts "19": an old number's two digits go after it.
    m_size = writeBirthday(u"1900", u"00", u"00", words, m_layout) - m_layout;
    m_month = 4 + qsizetype(words[0].size());
    m_day = m_month + 2 + qsizetype(words[1].size());
}

template <typename Char>
qsizetype BirthdayWriter<Char>::write(QStringView number, Char *out) const
{
    // The layout copied whole, then the digits put in two at a time; an old
    // number's year goes after the "19" the layout starts with.
    const BirthLayout at = birthLayoutOf(number);
    const char16_t *const digits = number.utf16();
    std::memcpy(out, m_layout, sizeof(m_layout));
    const auto two = [&](int from, qsizetype to) {
        out[to] = Char(digits[from]);
        out[to + 1] = Char(digits[from + 1]);
    };
    if (at.yearLength == 4)
        two(at.year, 0);
    two(at.year + at.yearLength - 2, 2);
    two(at.month, m_month);
    two(at.day, m_day);
    return m_size;
}

template class BirthdayWriter<char>;
template class BirthdayWriter<char16_t>;

QChar sexDigitOf(QStringView number)
{
    return number.at(birthLayoutOf(number).sexDigit);
}

bool birthdayOfNumberPlausible(QStringView number)
{
    const BirthLayout at = birthLayoutOf(number);
    return monthAndDayPlausible(digitsValue(number.sliced(at.month, 2)), digitsValue(number.sliced(at.day, 2)));
}

bool birthdayPlausible(QStringView month2, QStringView day2)
{
    return monthAndDayPlausible(decimalValue(month2), decimalValue(day2));
}

QString birthdayText(QStringView year4, QStringView month2, QStringView day2)
{
    QString text(year4.size() + month2.size() + day2.size() + BirthdayWordsLength, Qt::Uninitialized);
    writeBirthday(year4, month2, day2, BirthdayWords, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

Sex sexOf(QChar digit)
{
    const int value = isDigit(digit) ? digit.unicode() - u'0' : 0;
    return value % 2 == 0 ? Sex::Female : Sex::Male;
}

QString sexText(QChar digit)
{
    return sexOf(digit) == Sex::Female ? QStringLiteral("女") : QStringLiteral("男");
}

bool completesNumber(QStringView boxText, QChar typed, int length)
{
    return isDigit(typed) && boxText.size() + 1 == length
        && digitsOnly(boxText, int(boxText.size()));
}

} // namespace qivaro::rules
