#pragma once
// Which encoding the start of a text input is in, when nobody says: a byte
// order mark says it outright; otherwise libuchardet looks at the whole
// start, and between the two encodings batch work reads (UTF-8 and GB18030,
// which holds GBK) the bytes decide: bytes that are no UTF-8 are GB18030,
// and a short GBK text that happens to be valid UTF-8 ("卢萍" is C2 AC C6 BC,
// "¬Ƽ" in UTF-8) is GB18030 when it reads as Chinese there and UTF-8 gives
// no Chinese character. (uchardet alone takes such short texts for UTF-8,
// or for KOI8-R.)

#include "batch/tableformat.h"

#include <QByteArrayView>
#include <optional>

namespace qivaro::batch {

// The encoding a byte order mark at the start of bytes names, and the mark's
// length; std::nullopt when bytes start with none.
std::optional<std::pair<TextEncoding, qsizetype>> byteOrderMark(QByteArrayView bytes);

// The encoding of start, the first bytes of an input without a byte order
// mark (a character may be cut off at its end); std::nullopt while every
// byte is ASCII.
//   detectEncoding("\xC2\xAC\xC6\xBC") == TextEncoding::Gb18030  // 卢萍 in GBK
//   detectEncoding(u8"卢萍")           == TextEncoding::Utf8
//   detectEncoding("110105491231002")  == std::nullopt
std::optional<TextEncoding> detectEncoding(QByteArrayView start);

} // namespace qivaro::batch
