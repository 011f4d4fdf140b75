/*
 * Locates the parts of an .xlsx package that reading needs. findWorkbookParts reads the root
 * relationships to find the workbook part, reads that part's sheet list and 1904 flag, then reads
 * the workbook's own relationships and pairs each sheet's r:id with a worksheet relationship to
 * get its part. Each part is read through visitElements, which streams a zip entry through
 * QXmlStreamReader and reports a missing part with the caller's reason. Shared strings and styles
 * are looked up last and may be absent.
 */
#include "batch/workbookparts.h"

#include "batch/failures.h"
#include "batch/zipentry.h"

#include <QDir>
#include <QList>
#include <QUrl>
#include <QXmlStreamReader>

namespace qivaro::batch {

namespace {

// The parts read here hold a few names each; real ones stay far below this.
constexpr qint64 MaxPartSize = qint64(16) << 20;

// One relationship of a .rels part; external ones are never kept.
struct Relationship {
    QString id;
    QString type;
    QString target; // a part name, resolved
};

QString folderOf(const QString &part)
{
    // For example "xl/workbook.xml" gives "xl", and a name with no slash gives an empty folder,
    // the package root.
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.first(slash);
}

// The part a relationship's target names, relative to the folder of the
// part the relationship belongs to unless it starts at the package's root.
QString resolve(const QString &folder, const QString &target)
{
    // Targets are URIs, so percent escapes are decoded first. With folder "xl",
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", "/xl/styles.xml" becomes
    // "xl/styles.xml", and cleanPath folds "../docProps/app.xml" into "docProps/app.xml".
    const QString path = QUrl::fromPercentEncoding(target.toUtf8());
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path.mid(1));
    return QDir::cleanPath(folder.isEmpty() ? path : folder + u'/' + path);
}

// Runs visit on each start element of part; false and *error when the part is
// missing (missingReason), unreadable or no XML.
template<typename Visit>
bool visitElements(zip_t *zip, const QString &part, const QString &missingReason, QString *error, Visit visit)
{
    const ZipEntry::Opening opening = ZipEntry::open(zip, part, MaxPartSize);
    // Missing is told apart so that each caller can say what an absent part means for it.
    if (opening.outcome != ZipEntry::Opening::Outcome::Opened) {
        *error = opening.outcome == ZipEntry::Opening::Outcome::Missing ? missingReason : opening.failure;
        return false;
    }
    const std::unique_ptr<ZipEntry> &entry = opening.entry;
    QXmlStreamReader xml(entry.get());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            visit(xml);
    }
    // The entry's own failure, when it has one, is reported in place of the general
    // damaged-workbook reason.
    if (xml.hasError()) {
        *error = entry->failure().isEmpty() ? failure::damagedWorkbook() : entry->failure();
        return false;
    }
    return true;
}

// The relationships of part, kept in part's own _rels folder.
std::optional<QList<Relationship>> relationshipsOf(zip_t *zip, const QString &part,
                                                   const QString &missingReason, QString *error)
{
    const QString folder = folderOf(part);
    // For example "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty name of the
    // package root gives "_rels/.rels".
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString relsPart =
        (folder.isEmpty() ? QString() : folder + u'/') + QLatin1String("_rels/") + name + QLatin1String(".rels");
    QList<Relationship> relationships;
    const bool read = visitElements(zip, relsPart, missingReason, error, [&](QXmlStreamReader &xml) {
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto value = [&](const char *attribute) { return attributes.value(QLatin1String(attribute)).toString(); };
        // External targets name nothing inside the archive, so they are not resolved into part
        // names.
        if (xml.name() == u"Relationship" && value("TargetMode") != u"External")
            relationships.append({value("Id"), value("Type"), resolve(folder, value("Target"))});
    });
    return read ? std::optional(relationships) : std::nullopt;
}

std::optional<QString> targetOfType(const QList<Relationship> &relationships, QStringView typeEnd)
{
    for (const Relationship &relationship : relationships) {
        // Only the end of the type URI is compared, so any prefix before it matches; the first
        // match wins.
        if (relationship.type.endsWith(typeEnd))
            return relationship.target;
    }
    return std::nullopt;
}

struct SheetEntry {
    QString name;
    QString id; // r:id
};

// The sheets the workbook lists, in tab order, and whether its dates count
// from 1904.
std::optional<QList<SheetEntry>> sheetsOf(zip_t *zip, const QString &workbook, const QString &missingReason,
                                          bool *date1904, QString *error)
{
    QList<SheetEntry> sheets;
    const bool read = visitElements(zip, workbook, missingReason, error, [&](QXmlStreamReader &xml) {
        // Left untouched when the workbook has no workbookPr, so the default false stands.
        if (xml.name() == u"workbookPr") {
            const QStringView value = xml.attributes().value(QLatin1String("date1904"));
            *date1904 = value == u"1" || value == u"true";
        }
        if (xml.name() != u"sheet")
            return;
        SheetEntry sheet{xml.attributes().value(QLatin1String("name")).toString(), {}};
        // The relationship id is the namespaced attribute named id (r:id); an unprefixed id is not
        // taken, and a sheet without one keeps an empty id.
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                sheet.id = attribute.value().toString();
        }
        sheets.append(sheet);
    });
    return read ? std::optional(sheets) : std::nullopt;
}

} // namespace

std::optional<WorkbookParts> findWorkbookParts(zip_t *zip, QString *error)
{
    const QString notAWorkbook = failure::notAWorkbook();
    // An empty part name reads the root _rels/.rels; without it the archive is no workbook.
    const std::optional<QList<Relationship>> package = relationshipsOf(zip, QString(), notAWorkbook, error);
    if (!package)
        return std::nullopt;
    const std::optional<QString> workbook = targetOfType(*package, u"/officeDocument");
    if (!workbook) {
        *error = notAWorkbook;
        return std::nullopt;
    }
    WorkbookParts found;
    const std::optional<QList<SheetEntry>> sheets = sheetsOf(zip, *workbook, notAWorkbook, &found.date1904, error);
    if (!sheets)
        return std::nullopt;
    // The workbook part was found, so a missing relationships part here counts as damage rather
    // than as no workbook.
    const std::optional<QList<Relationship>> parts =
        relationshipsOf(zip, *workbook, failure::damagedWorkbook(), error);
    if (!parts)
        return std::nullopt;
    // Sheets lead the loop so tab order is kept; a sheet with no matching worksheet relationship
    // is skipped, which keeps sheetNames and sheetParts the same length and in step.
    for (const SheetEntry &sheet : *sheets) {
        for (const Relationship &part : *parts) {
            if (part.id == sheet.id && part.type.endsWith(u"/worksheet")) {
                found.sheetNames.append(sheet.name);
                found.sheetParts.append(part.target);
                break;
            }
        }
    }
    if (found.sheetParts.isEmpty()) {
        *error = failure::noWorksheet();
        return std::nullopt;
    }
    // Either part may be absent; an empty name tells the reader to skip it.
    found.sharedStrings = targetOfType(*parts, u"/sharedStrings").value_or(QString());
    found.styles = targetOfType(*parts, u"/styles").value_or(QString());
    return found;
}

} // namespace qivaro::batch
