// Fuzz harness: the region code file holds arbitrary bytes, and a number with
// arbitrary first six digits is looked up in it.
//
// Input: six bytes that give the number's digits (an ASCII digit stands for
// itself, any other byte for its value modulo 10), then records, each as two
// bytes that give its place (little-endian, modulo 4096, in records from the
// file's start) and up to 128 bytes that it holds. The file is made by
// writing each at its place, so a short input can put records where the
// binary search and the scan look; the gaps between them are holes that read
// as zeros (empty records), and a last record shorter than 128 bytes ends the
// file in its middle.
//
// Properties: a regular file always yields an address, the same one as the
// lookup done the plain way (regionlookupmodel.h), and the same one again
// when the file's bytes are looked up in memory.

#include "propertycheck.h"
#include "regionlookupmodel.h"
#include "harnessfolder.h"

#include "rules/regionlookup.h"
#include "rules/regiontableinmemory.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

namespace {
constexpr size_t DigitCount = 6;
constexpr size_t RecordSize = 128;

// Writes each record of the input at its place; returns the file's bytes.
QByteArray layFile(const QString &path, const uint8_t *records, size_t size)
{
    QFile file(path);
    checkProperty(file.open(QIODevice::ReadWrite | QIODevice::Truncate), "the harness can write the file");
    for (size_t at = 0; at + 2 <= size;) {
        const qint64 number = (records[at] | records[at + 1] << 8) % 4096;
        const size_t length = std::min(RecordSize, size - at - 2);
        checkProperty(file.seek(number * qint64(RecordSize))
                          && file.write(reinterpret_cast<const char *>(records + at + 2), qint64(length))
                              == qint64(length),
                      "the harness can write the file");
        at += 2 + length;
    }
    checkProperty(file.seek(0), "the harness can read the file back");
    return file.readAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < DigitCount)
        return 0;
    QString number;
    for (size_t i = 0; i < DigitCount; ++i) {
        const uint8_t byte = data[i];
        number += QChar(u'0' + (byte >= '0' && byte <= '9' ? byte - '0' : byte % 10));
    }
    const QString path = harnessFolder().filePath(qivaro::rules::RegionFileName);
    const QByteArray fileBytes = layFile(path, data + DigitCount, size - DigitCount);

    const std::optional<QString> address = qivaro::rules::lookupRegion(number, path);
    checkProperty(address.has_value(), "a regular file yields an address", number);
    const QString expected = plainRegionLookup(number, fileBytes);
    checkProperty(*address == expected, "the lookup agrees with the plain steps",
                  QStringLiteral("number %1\nlookup: [%2]\nplain:  [%3]").arg(number, *address, expected));
    qivaro::rules::RegionTableInMemory inMemory(fileBytes);
    const std::optional<QString> fromMemory = qivaro::rules::lookupRegion(number, inMemory);
    checkProperty(fromMemory == address, "the lookup in memory agrees with the lookup in the file",
                  QStringLiteral("number %1\nfile:   [%2]\nmemory: [%3]").arg(number, *address, fromMemory.value_or("-")));
    return 0;
}
