#include "rules/regionrecord.h"

#include "common/storedtext.h"

namespace qivaro::rules {

namespace {
constexpr qsizetype CodeLength = 6;
constexpr qsizetype NameStart = 7; // 0-based: characters 8 to the end
} // namespace

QByteArrayView regionRecordText(QByteArrayView record)
{
    const storedtext::Value value = storedtext::read(record);
    if (value.kind != storedtext::Kind::Text || value.bytes.size() > RegionTextCapacity)
        return {};
    return value.bytes;
}

int regionRecordCode(QByteArrayView record)
{
    // Read from the bytes, without decoding: code page 936 holds '0'..'9' as
    // the single bytes 0x30..0x39, and any other byte starts a character that
    // is not one of them. So the digit bytes at the start of the text decode
    // to the digit characters at its start, one for one, and the first other
    // byte ends the number just as the first other character would.
    const QByteArrayView text = regionRecordText(record);
    int value = 0;
    for (qsizetype i = 0; i < text.size() && i < CodeLength; ++i) {
        const char byte = text[i];
        if (byte < '0' || byte > '9')
            break;
        value = value * 10 + (byte - '0');
    }
    return value;
}

QString regionRecordName(QByteArrayView record, CodePage936Decoder &decode)
{
    return decode(regionRecordText(record)).mid(NameStart);
}

std::optional<QByteArray> makeRegionRecord(QStringView code, QStringView name)
{
    const QString text = code.toString() + QLatin1Char(' ') + name.toString();
    const QByteArray bytes = toCodePage936(text);
    if (bytes.size() > RegionTextCapacity || fromCodePage936(bytes) != text)
        return std::nullopt;
    return regionRecordHolding(storedtext::writeText(bytes));
}

QByteArray regionRecordHolding(QByteArrayView value)
{
    QByteArray record = value.first(std::min(value.size(), RegionRecordSize)).toByteArray();
    record.append(RegionRecordSize - record.size(), '\0');
    return record;
}

} // namespace qivaro::rules
