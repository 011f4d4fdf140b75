// Fuzz harness: the region code file holds arbitrary bytes, and a number with
// arbitrary first six digits is looked up in it.
//
// Input: six bytes that give the number's digits (each byte modulo 10), two
// bytes (little-endian, modulo 4096) that give the record at which the rest
// of the input starts in the file, then the file's bytes from there on. The
// records before it are a hole in the file and read as zeros (empty
// records), so a short input can stand where the binary search looks.
//
// Properties: a regular file always yields an address, and the same one as
// the lookup done the plain way (regionlookupmodel.h).

#include "propertycheck.h"
#include "regionlookupmodel.h"
#include "workfolder.h"

#include "rules/regionlookup.h"

#include <QFile>

#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr size_t HeaderSize = 8;
constexpr qsizetype RecordSize = 128;

void layFile(const QString &path, off_t offset, QByteArrayView content)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          0644);
    checkProperty(fd >= 0, "the harness can write the region code file");
    const bool written = content.isEmpty()
        || ::pwrite(fd, content.data(), size_t(content.size()), offset) == content.size();
    ::close(fd);
    checkProperty(written, "the harness can write the region code file");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < HeaderSize)
        return 0;
    QString number;
    for (size_t i = 0; i < 6; ++i)
        number += QChar(u'0' + data[i] % 10);
    const qsizetype startRecord = (data[6] | data[7] << 8) % 4096;
    const QByteArrayView content(data + HeaderSize, qsizetype(size - HeaderSize));

    const QString path = fuzzWorkFolder() + QStringLiteral("/地址代码库.dat");
    layFile(path, off_t(startRecord * RecordSize), content);
    const QByteArray fileBytes = content.isEmpty()
        ? QByteArray()
        : QByteArray(startRecord * RecordSize, '\0') + content.toByteArray();

    const std::optional<QString> address = qivaro::rules::lookupRegion(number, path);
    checkProperty(address.has_value(), "a regular file yields an address", number);
    const QString expected = plainRegionLookup(number, fileBytes);
    checkProperty(*address == expected, "the lookup agrees with the plain steps",
                  QStringLiteral("number %1\nlookup: [%2]\nplain:  [%3]").arg(number, *address, expected));
    return 0;
}
