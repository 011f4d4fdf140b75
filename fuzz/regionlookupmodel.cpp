#include "regionlookupmodel.h"

#include "common/codepage936.h"
#include "rules/decimalvalue.h"

#include <QtEndian>

using qivaro::rules::decimalValue;

namespace {
constexpr qsizetype RecordSize = 128;

// Record n (from 1) as far as the file holds it.
QByteArrayView recordBytes(QByteArrayView file, int n)
{
    const qsizetype start = qsizetype(n - 1) * RecordSize;
    if (start >= file.size())
        return {};
    return file.sliced(start, qMin(RecordSize, file.size() - start));
}

// Whether the file holds record n (from 1), whole or in part.
bool recordExists(QByteArrayView file, int n)
{
    return qsizetype(n - 1) * RecordSize < file.size();
}

// The text of a type-8 value whose count is at most 124 and whose bytes are
// all in the file; every other record reads as the empty text.
QString recordText(QByteArrayView record)
{
    if (record.size() < 4)
        return {};
    const quint16 type = qFromLittleEndian<quint16>(record.data());
    const quint16 count = qFromLittleEndian<quint16>(record.data() + 2);
    if (type != 8 || count > 124 || 4 + count > record.size())
        return {};
    return qivaro::fromCodePage936(record.sliced(4, count));
}

QString withoutLeadingSpaces(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && name[start] == u' ')
        ++start;
    return name.mid(start);
}
} // namespace

QString plainRegionLookup(QStringView number, QByteArrayView fileBytes)
{
    const QString digits = number.toString();
    const int p2 = decimalValue(QString(digits.left(2) + QStringLiteral("0000")));
    // Characters 1-3 + "000" is a target only when digit 3 or digit 4 is 0.
    const bool p3Named = digits.size() >= 4 && (digits[2] == u'0' || digits[3] == u'0');
    const int p3 = p3Named ? decimalValue(QString(digits.left(3) + QStringLiteral("000"))) : -1;
    const int p4 = decimalValue(QString(digits.left(4) + QStringLiteral("00")));
    const int p6 = decimalValue(digits.left(6));

    QString address;
    bool found = false;
    QString name1, name2, name3;
    int lo = 1;
    int hi = qMax<qsizetype>(3505, fileBytes.size() / RecordSize);
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const QString text = recordText(recordBytes(fileBytes, mid));
        const int c = decimalValue(text.left(6));
        if (c == p2) {
            name1 = text.mid(7);
            address = withoutLeadingSpaces(name1) + u' ';
            found = true;
            // The scan ends after the last record of the file, or before the
            // record of a later province.
            for (int j = mid; recordExists(fileBytes, j); ++j) {
                const QString textJ = recordText(recordBytes(fileBytes, j));
                const int cj = decimalValue(textJ.left(6));
                if (cj > p2 && cj % 10000 == 0)
                    break;
                const QString nj = textJ.mid(7);
                if (cj == p3 && nj != name1) {
                    name2 = nj;
                    address += withoutLeadingSpaces(nj) + u' ';
                }
                if (cj == p4 && nj != name2 && nj != name1) {
                    name3 = nj;
                    address += withoutLeadingSpaces(nj) + u' ';
                }
                if (cj == p6 && nj != name3 && nj != name2 && nj != name1) {
                    address += withoutLeadingSpaces(nj);
                    break;
                }
            }
            break;
        }
        if (p2 < c)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (!found)
        address = QStringLiteral("地区未找到！");
    return address;
}
