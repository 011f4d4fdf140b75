// Fuzz harness: a history record of arbitrary Unicode texts is formatted and
// appended to a history file.
//
// Input: one byte of flags (bit 0: the record has an old number, bit 1: a new
// number, bit 2: it goes to the query history rather than the upgrade
// history), then UTF-16 code units (two bytes each, little-endian) that make
// up the date and time text, the old number, the new number, the address, the
// birthday and the sex, in this order, separated by U+FFFF; missing texts are
// empty. Lone surrogates, control characters, quotation marks and characters
// outside code page 936 all come through.
//
// Properties: the record has one line per field, each a quoted text ended by
// CR LF; CR and LF occur in it only there, whatever the texts hold, and
// quotation marks only there and where the texts hold them (code page 936
// never uses those bytes inside a character); the append adds exactly the
// formatted record to the end of the file.

#include "propertycheck.h"
#include "harnessfolder.h"

#include "common/clock.h"
#include "common/codepage936.h"
#include "history/history.h"

#include <QFile>

#include <cstdint>

using namespace qivaro;

namespace {
constexpr char16_t Separator = 0xFFFF;
constexpr qint64 FileSizeCap = 1 << 20;

QStringList textsOf(const uint8_t *data, size_t size)
{
    QString all;
    for (size_t i = 0; i + 1 < size; i += 2)
        all += QChar(char16_t(data[i] | data[i + 1] << 8));
    QStringList texts = all.split(QChar(Separator));
    while (texts.size() < 6)
        texts.append(QString());
    return texts;
}

qsizetype countOf(const QString &text, QStringView what) { return text.count(what); }

QDateTime fixedMoment() { return QDateTime(QDate(2026, 12, 12), QTime(23, 45, 17)); }

// The formatted record is appended whole at the file's end.
void checkAppend(const QString &fileName, const history::HistoryRecord &record)
{
    static const bool clockFixed = (clock::setNowForTesting(fixedMoment), true);
    (void)clockFixed;
    QFile file(harnessFolder().filePath(fileName));
    if (file.size() > FileSizeCap)
        file.remove();
    const qint64 before = file.size();
    checkProperty(history::appendHistory(fileName, record), "the append succeeds");
    const QByteArray expected = history::formatRecord(record, clock::dateTimeText());
    checkProperty(file.size() == before + expected.size(), "the append adds exactly one record");
    checkProperty(file.open(QIODevice::ReadOnly) && file.seek(before) && file.readAll() == expected,
                  "the appended bytes are the formatted record");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QStringList texts = textsOf(data + 1, size - 1);
    history::HistoryRecord record;
    if (flags & 1)
        record.oldNumber = texts[1];
    if (flags & 2)
        record.newNumber = texts[2];
    record.address = texts[3];
    record.birthday = texts[4];
    record.sex = texts[5];
    const QString &dateTime = texts[0];

    const QByteArray out = history::formatRecord(record, dateTime);

    QStringList fields{dateTime};
    if (record.oldNumber)
        fields << *record.oldNumber;
    if (record.newNumber)
        fields << *record.newNumber;
    fields << record.address << record.birthday << record.sex;
    const qsizetype lines = fields.size() + 1; // the hyphens close the record
    qsizetype quotesInTexts = 0;
    for (const QString &field : fields)
        quotesInTexts += countOf(field, u"\"");
    const QString detail = QString::fromLatin1(out.toHex(' '));
    checkProperty(out.count("\r\n") == lines && out.count('\r') == lines && out.count('\n') == lines,
                  "one CR LF per line and no other CR or LF", detail);
    checkProperty(out.count('"') == 2 * lines + quotesInTexts, "two quotation marks per line", detail);
    checkProperty(out.startsWith(toCodePage936(u"\"时间：  ")), "the record starts with the time line",
                  detail);
    checkProperty(out.endsWith("\"------------------------------\"\r\n"),
                  "the record ends with the line of 30 hyphens", detail);
    if (quotesInTexts == 0) {
        const QStringList labels{QStringLiteral("时间：  "), QStringLiteral("旧身份证号："),
                                 QStringLiteral("新身份证号："), QStringLiteral("地址：  "),
                                 QStringLiteral("生日：  "), QStringLiteral("性别：  ")};
        qsizetype at = 0;
        for (const QString &label : labels) {
            if ((label == labels[1] && !record.oldNumber) || (label == labels[2] && !record.newNumber))
                continue;
            const QByteArray start = '"' + toCodePage936(label);
            checkProperty(out.mid(at, start.size()) == start, "each line starts with its label", detail);
            at = out.indexOf("\"\r\n", at + 1) + 3;
        }
        checkProperty(at == out.size() - 34, "the labelled lines come before the hyphens", detail);
    }

    checkAppend(flags & 4 ? history::QueryHistoryFile : history::UpgradeHistoryFile, record);
    return 0;
}
