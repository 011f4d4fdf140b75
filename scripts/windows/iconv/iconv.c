/* See iconv.h. */
#include "iconv.h"

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* Windows code page identifiers for the three names codePageOf knows besides the CP form. */
enum { Utf16LittleEndian = 1200, Ascii = 20127, MacRoman = 10000 };

/* The Windows code page named by an iconv name; 0 for one unknown. */
static UINT codePageOf(const char *name)
{
    if (_stricmp(name, "UTF-16LE") == 0)
        return Utf16LittleEndian;
    if (_stricmp(name, "ASCII") == 0)
        return Ascii;
    if (_stricmp(name, "MacRoman") == 0)
        return MacRoman;
    /* CP must be followed by decimal digits and nothing else: CP936 gives 936 if Windows has that
       code page, while CP, CP9x or CP70000 give 0. */
    if (_strnicmp(name, "CP", 2) == 0) {
        char *end = NULL;
        const unsigned long number = strtoul(name + 2, &end, 10);
        if (end != name + 2 && *end == '\0' && number < 65536 && IsValidCodePage((UINT) number))
            return (UINT) number;
    }
    return 0;
}

/* Only conversions into UTF-8 are accepted; the handle carries the source code page itself, so
   nothing is allocated and iconv_close has nothing to free. */
iconv_t iconv_open(const char *to, const char *from)
{
    const UINT codePage = codePageOf(from);
    if (_stricmp(to, "UTF-8") != 0 || codePage == 0) {
        errno = EINVAL;
        return (iconv_t) -1;
    }
    return (iconv_t) (uintptr_t) codePage;
}

size_t iconv(iconv_t converter, char **in, size_t *inLeft, char **out, size_t *outLeft)
{
    const UINT codePage = (UINT) (uintptr_t) converter;
    if (!in || !*in || *inLeft == 0)
        return 0; /* nothing held between calls to flush or reset */
    /* The Windows conversion calls take int lengths. */
    if (*inLeft > INT_MAX) {
        errno = E2BIG;
        return (size_t) -1;
    }
    const wchar_t *wide;
    wchar_t *decoded = NULL;
    int wideLength;
    /* On Windows wchar_t holds UTF-16 units, so UTF-16LE input is used in place without copying. */
    if (codePage == Utf16LittleEndian) {
        if (*inLeft % 2 != 0) {
            errno = EINVAL; /* half a unit at the end */
            return (size_t) -1;
        }
        wide = (const wchar_t *) *in;
        wideLength = (int) (*inLeft / 2);
    } else {
        /* The first call measures and the second converts; MB_ERR_INVALID_CHARS makes invalid
           input fail as EILSEQ instead of being replaced. */
        wideLength = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, *in, (int) *inLeft, NULL, 0);
        decoded = wideLength > 0 ? malloc(sizeof(wchar_t) * (size_t) wideLength) : NULL;
        if (!decoded
            || MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, *in, (int) *inLeft, decoded, wideLength)
                != wideLength) {
            free(decoded);
            errno = EILSEQ;
            return (size_t) -1;
        }
        wide = decoded;
    }
    /* The whole input is converted at once: if the UTF-8 result exceeds outLeft, nothing is
       written, the pointers stay put and E2BIG is reported. */
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, NULL, 0, NULL, NULL);
    int written = 0;
    if (length > 0 && (size_t) length <= *outLeft)
        written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, *out, length, NULL, NULL);
    free(decoded);
    if (length <= 0 || written != length) {
        errno = length > 0 ? E2BIG : EILSEQ;
        return (size_t) -1;
    }
    *in += *inLeft;
    *inLeft = 0;
    *out += length;
    *outLeft -= (size_t) length;
    return 0;
}

int iconv_close(iconv_t converter)
{
    (void) converter;
    return 0;
}
