/*
 * Builds the XML parts of small .xlsx workbooks in memory and writes them into a zip archive with
 * libzip for the reader tests. parts() assembles each worksheet, the workbook with its sheet list,
 * and the relationship files that tie them together. writeZip() stores a list of parts, with
 * optional AES-256 encryption. bytes() chains the two through a temporary file and returns the
 * archive's contents.
 */
#include "workbookfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

namespace workbook {

namespace {
// Every part starts with this XML declaration and a newline.
const QByteArray Declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n";
const QByteArray Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray Relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray PackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
} // namespace

// One sheet named Sheet1, with no styles and the 1900 date system.
Parts parts(const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    return parts(Sheets{{QStringLiteral("Sheet1"), sheetData}}, sharedStrings);
}

Parts parts(const Sheets &sheets, const QByteArray &sharedStrings, const QByteArray &styles, bool date1904)
{
    QByteArray workbookRelationships = Declaration + "<Relationships xmlns=\"" + PackageRelationships + "\">";
    QByteArray sheetList;
    Parts parts;
    // Sheet i gets a relationship id, a sheet id and a part name all numbered i + 1: the second
    // sheet is rId2, sheetId 2, xl/worksheets/sheet2.xml. So each sheet's r:id in the workbook
    // always matches its relationship entry.
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        workbookRelationships += "<Relationship Id=\"rId" + n + "\" Type=\"" + Relationships
            + "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        sheetList += "<sheet name=\"" + sheets[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        parts.append({"xl/worksheets/sheet" + n + ".xml",
                      Declaration + "<worksheet xmlns=\"" + Main + "\"><sheetData>" + sheets[i].second
                          + "</sheetData></worksheet>"});
    }
    // The shared strings and styles relationships use the ids rIdS and rIdY, which cannot clash
    // with the numbered sheet ids. Each is listed only when its part is appended below.
    if (!sharedStrings.isEmpty())
        workbookRelationships += "<Relationship Id=\"rIdS\" Type=\"" + Relationships
            + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    if (!styles.isEmpty())
        workbookRelationships += "<Relationship Id=\"rIdY\" Type=\"" + Relationships + "/styles\" Target=\"styles.xml\"/>";
    workbookRelationships += "</Relationships>";
    // Prepending in reverse order leaves the parts as _rels/.rels, xl/workbook.xml and
    // xl/_rels/workbook.xml.rels, then the worksheets, then shared strings and styles.
    parts.prepend({"xl/_rels/workbook.xml.rels", workbookRelationships});
    parts.prepend({"xl/workbook.xml",
                   Declaration + "<workbook xmlns=\"" + Main + "\" xmlns:r=\"" + Relationships + "\">"
                       + (date1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>" + sheetList
                       + "</sheets></workbook>"});
    parts.prepend({"_rels/.rels",
                   Declaration + "<Relationships xmlns=\"" + PackageRelationships + "\"><Relationship Id=\"rId1\" Type=\""
                       + Relationships + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    if (!sharedStrings.isEmpty())
        parts.append({"xl/sharedStrings.xml", Declaration + "<sst xmlns=\"" + Main + "\">" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.append({"xl/styles.xml", Declaration + "<styleSheet xmlns=\"" + Main + "\">" + styles + "</styleSheet>"});
    return parts;
}

void writeZip(const QString &path, const Parts &parts, const char *password)
{
    int error = 0;
    // libzip takes the name in UTF-8, on Windows too.
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        qFatal("cannot make the zip archive %s", qPrintable(path));
    for (const auto &[name, bytes] : parts) {
        // The last argument 0 tells libzip not to free the buffer, so each QByteArray in parts
        // must stay alive and unchanged until zip_close.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // Encryption is set per entry, by the index that zip_file_add returned. Any failure ends
        // the test run through qFatal.
        if (index < 0
            || (password && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password) != 0))
            qFatal("cannot add %s to the zip archive", qPrintable(name));
    }
    if (zip_close(archive) != 0) // parts' bytes are read here
        qFatal("cannot write the zip archive %s", qPrintable(path));
}

QByteArray bytes(const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    // The temporary folder, and the archive in it, is removed when folder goes out of scope, after
    // readAll has copied the bytes.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    writeZip(path, parts(sheetData, sharedStrings));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace workbook
