#pragma once
// ASCII between bytes and UTF-16, sixteen characters at a time: the cells of
// a table of numbers are mostly digits, read in as bytes, widened into the
// cell's text, then narrowed again as the input column is written out. And
// the search for the few characters a writer must mind, eight at a time.
//   widenAscii("110105", 6, to)   == 6, to == u"110105"
//   widenAscii("1号", 4, to)      == 1

#include <QStringView>

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qivaro::batch {

// The characters of from up to its first byte that is not ASCII, widened
// into to (room for size); how many.
inline qsizetype widenAscii(const char *from, qsizetype size, char16_t *to)
{
    qsizetype at = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at));
        if (_mm_movemask_epi8(bytes) != 0) // a byte of 0x80 or more
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + at), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + at + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; at < size && uchar(from[at]) < 0x80; ++at)
        to[at] = char16_t(from[at]);
    return at;
}

// The characters of from up to its first one that is not ASCII from lowest
// on, narrowed into to (room for size); how many. From a lowest above ','
// on, a writer's cell of such characters holds nothing it must quote.
//   narrowAscii(u"x号", 2, to)          == 1, to == "x"
//   narrowAscii(u"110,5", 5, to, u'-') == 3, to == "110"
inline qsizetype narrowAscii(const char16_t *from, qsizetype size, char *to, char16_t lowest = 0)
{
    qsizetype at = 0;
#ifdef __SSE2__
    // Less lowest, each character from lowest to 0x7F is at most 0x7F -
    // lowest, unsigned: nothing is left over that.
    const __m128i least = _mm_set1_epi16(short(lowest));
    const __m128i span = _mm_set1_epi16(short(0x7F - lowest));
    const __m128i zero = _mm_setzero_si128();
    const auto inRange = [&](__m128i units) {
        return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(units, least), span), zero);
    };
    for (; at + 16 <= size; at += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at + 8));
        if (_mm_movemask_epi8(_mm_and_si128(inRange(first), inRange(second))) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + at), _mm_packus_epi16(first, second));
    }
#endif
    for (; at < size && from[at] >= lowest && from[at] < 0x80; ++at)
        to[at] = char(from[at]);
    return at;
}

// Where text holds its first character at or below limit, from on; size
// when none does. Most characters of a cell lie above the ASCII punctuation
// a writer looks for.
//   firstAtOrBelow(u"a,b", 0, u',') == 1
inline qsizetype firstAtOrBelow(QStringView text, qsizetype from, char16_t limit)
{
    const char16_t *const units = text.utf16();
    qsizetype at = from;
#ifdef __SSE2__
    const __m128i bound = _mm_set1_epi16(short(limit));
    const __m128i zero = _mm_setzero_si128();
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        // Unsigned: what lies at or below the bound leaves nothing over it.
        const int below = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(values, bound), zero));
        if (below != 0)
            return at + std::countr_zero(unsigned(below)) / 2;
    }
#endif
    while (at < text.size() && units[at] > limit)
        ++at;
    return at;
}

} // namespace qivaro::batch
