/* The iconv calls libfreexl makes, for Windows, where the C runtime has none
 * and Debian ships no iconv for mingw-w64: conversions to UTF-8 from
 * "UTF-16LE", "ASCII", "MacRoman" and "CPnnnn", done by the system's own code
 * page tables (MultiByteToWideChar, WideCharToMultiByte). Each call converts
 * the whole input at once, as libfreexl asks. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

iconv_t iconv_open(const char *to, const char *from);
size_t iconv(iconv_t converter, char **in, size_t *inLeft, char **out, size_t *outLeft);
int iconv_close(iconv_t converter);

#ifdef __cplusplus
}
#endif
