#pragma once
// A stored text value, as the region code file and the settings file hold it:
// a 2-byte little-endian value type (8 for text), a 2-byte little-endian byte
// count, then that many bytes. A value type of 0 is the empty value.

#include <QByteArray>

namespace qivaro::storedtext {

constexpr quint16 TextType = 8;
constexpr qsizetype HeaderSize = 4;

enum class Kind {
    Empty,   // type 0, or nothing at all to read
    Text,    // type 8 with all its bytes present
    Invalid  // any other type, a cut-off header, or a count past the data's end
};

struct Value {
    Kind kind = Kind::Empty;
    QByteArrayView bytes; // the text bytes within data; empty unless kind is Text
};

// Reads the value that starts at the first byte of data, without copying its
// text: the value's bytes are valid as long as data is. data may run on past
// the value; bytes beyond it are ignored.
// Inline: a region lookup reads hundreds of records.
inline Value read(QByteArrayView data)
{
    const auto wordAt = [&data](qsizetype offset) {
        return quint16(uchar(data[offset]) | uchar(data[offset + 1]) << 8); // little-endian
    };
    if (data.isEmpty())
        return {};
    if (data.size() < 2)
        return {Kind::Invalid, {}};
    const quint16 type = wordAt(0);
    if (type == 0)
        return {};
    if (type != TextType || data.size() < HeaderSize)
        return {Kind::Invalid, {}};
    const qsizetype count = wordAt(2);
    if (HeaderSize + count > data.size())
        return {Kind::Invalid, {}};
    return {Kind::Text, data.sliced(HeaderSize, count)};
}

// The bytes of a text value holding textBytes (at most 65535 of them are kept).
QByteArray writeText(QByteArrayView textBytes);

} // namespace qivaro::storedtext
