#pragma once
// One record of the region code file: 128 bytes that hold a stored text value
// (value type 8, byte count, the text in code page 936) followed by bytes that
// are not read. The text is the six-digit region code, one separator and the
// name, which may begin with spaces:
//   "110105 朝阳区"  -> code 110105, name "朝阳区"
//   "110100  市辖区" -> code 110100, name " 市辖区"

#include "common/codepage936.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace qivaro::rules {

constexpr qsizetype RegionRecordSize = 128;
constexpr qsizetype RegionTextCapacity = 124; // bytes after the 4-byte header

// The text bytes of a record. record may be cut short by the end of the file.
// Empty for the empty value (value type 0), for a missing record (no bytes),
// and for a record that cannot be read as text: a value type other than 8, a
// byte count over 124, or a text cut off by the end of the file.
QByteArrayView regionRecordText(QByteArrayView record);

// The value of characters 1-6 of the record text, read as decimal digits:
// the digits before the first other character count, none gives 0.
//   "110105 朝阳区" -> 110105;  "11a105 x" -> 11;  "" -> 0
int regionRecordCode(QByteArrayView record);

// Characters 8 to the end of the record text, untrimmed, decoded with decode.
// Bytes that are not valid code page 936 decode as U+FFFD.
//   "110105 朝阳区" -> "朝阳区";  "110105" -> ""
QString regionRecordName(QByteArrayView record, CodePage936Decoder &decode);

// The 128 bytes of a record whose text is code, one space and name.
// std::nullopt when that text is not all code page 936 or exceeds 124 bytes.
std::optional<QByteArray> makeRegionRecord(QStringView code, QStringView name);

// The 128 bytes of a record that holds value, the bytes of a stored value
// (header and text) as they are, cut at the record's end and padded with zero
// bytes. makeRegionRecord writes its records with it; tests write records that
// no proper table holds.
QByteArray regionRecordHolding(QByteArrayView value);

} // namespace qivaro::rules
