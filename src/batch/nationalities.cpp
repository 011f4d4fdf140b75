/*
 * Builds the Chinese country-name table lazily. read() and installed() only record the two file
 * paths in a shared Names. The first name() call, from any copy or thread, parses the .mo
 * catalogue into English-to-Chinese pairs and joins them with the JSON list's English names, so
 * each translation is keyed by numeric code. A missing, unreadable or oversized file leaves the
 * table empty.
 */
#include "batch/nationalities.h"

#include "batch/isocodes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <optional>

namespace qivaro::batch {

namespace {
// Files larger than this are treated as unreadable rather than read in full.
constexpr qint64 LargestFile = 16 * 1024 * 1024;

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reading one byte past the limit tells an oversized file apart from one of exactly 16 MiB,
    // which is kept.
    const QByteArray bytes = file.read(LargestFile + 1);
    return bytes.size() > LargestFile ? QByteArray() : bytes;
}

// The translations of a GNU message catalogue (.mo): a little- or big-endian
// header with the number of strings and the offsets of two tables of
// (length, offset) pairs, originals and translations, in the same order.
QHash<QString, QString> catalogueTranslations(const QByteArray &mo)
{
    QHash<QString, QString> translations;
    // Five 32-bit header words need 20 bytes: magic, revision, count and the two table offsets.
    if (mo.size() < 20)
        return translations;
    const auto *bytes = reinterpret_cast<const uchar *>(mo.constData());
    const quint32 magic = qFromLittleEndian<quint32>(bytes);
    // The magic is read little-endian, so its byte-swapped value marks a big-endian file; anything
    // else yields no translations.
    const bool little = magic == 0x950412de;
    if (!little && magic != 0xde120495)
        return translations;
    // Widened to qint64 so that -1 can mark a word lying past the end.
    auto word = [&](qsizetype at) -> qint64 {
        if (at < 0 || at + 4 > mo.size())
            return -1;
        return little ? qFromLittleEndian<quint32>(bytes + at) : qFromBigEndian<quint32>(bytes + at);
    };
    // Each table entry is 8 bytes, length then offset: entry 2 of a table at 28 reads its length
    // at 44 and its offset at 48.
    auto text = [&](qint64 table, qint64 index) -> std::optional<QString> {
        const qint64 length = word(table + index * 8);
        const qint64 offset = word(table + index * 8 + 4);
        if (length < 0 || offset < 0 || offset + length > mo.size())
            return std::nullopt;
        return QString::fromUtf8(mo.constData() + offset, length);
    };
    const qint64 count = word(8);
    const qint64 originals = word(12);
    const qint64 translated = word(16);
    // A count of -1 from a truncated header runs no iterations. The first broken entry stops the
    // loop, and the pairs read so far are kept.
    for (qint64 i = 0; i < count; ++i) {
        const std::optional<QString> original = text(originals, i);
        const std::optional<QString> translation = text(translated, i);
        if (!original || !translation)
            break;
        translations.insert(*original, *translation);
    }
    return translations;
}

// The Chinese names by numeric code from the files.
QHash<QString, QString> namesByCode(const QString &countriesJson, const QString &chineseCatalogue)
{
    QHash<QString, QString> names;
    const QHash<QString, QString> chinese = catalogueTranslations(readSmallFile(chineseCatalogue));
    const QJsonArray countries =
        QJsonDocument::fromJson(readSmallFile(countriesJson)).object().value(QStringLiteral("3166-1")).toArray();
    for (const QJsonValue &country : countries) {
        const QJsonObject fields = country.toObject();
        const QString name = fields.value(QStringLiteral("name")).toString();
        // The JSON's English name is the catalogue's original, so this lookup joins the two files;
        // countries without a translation are left out.
        const QString translated = chinese.value(name);
        if (!translated.isEmpty())
            names.insert(fields.value(QStringLiteral("numeric")).toString(), translated);
    }
    return names;
}
} // namespace

Nationalities Nationalities::installed()
{
    return read(isoCodesFile(QStringLiteral("iso-codes/json/iso_3166-1.json")),
                isoCodesFile(QStringLiteral("locale/zh_CN/LC_MESSAGES/iso_3166-1.mo")));
}

Nationalities Nationalities::read(const QString &countriesJson, const QString &chineseCatalogue)
{
    Nationalities result;
    // Copies of the result share this Names, so the files are parsed once for all of them.
    result.m_names = std::make_shared<Names>();
    result.m_names->countriesJson = countriesJson;
    result.m_names->chineseCatalogue = chineseCatalogue;
    return result;
}

QString Nationalities::name(QStringView numericCode) const
{
    // A default-constructed Nationalities has no Names and knows no country.
    if (!m_names)
        return {};
    Names &names = *m_names;
    // call_once makes concurrent first callers wait for a single parse.
    std::call_once(names.read, [&] { names.byCode = namesByCode(names.countriesJson, names.chineseCatalogue); });
    return names.byCode.value(numericCode.toString());
}

} // namespace qivaro::batch
