/*
 * Streams the rows of one worksheet of an .xlsx archive. open opens the archive, locates its
 * parts, loads shared strings and number formats whole, and selects the first sheet. Each next
 * call gives one row: findNextRow moves to the next <row> and records its number, next gives empty
 * rows until the count reaches it, and readRow fills the row through readCell. fail and failWith
 * keep the reason for error() and mark the sheet ended.
 */
#include "batch/workbookreader.h"

#include "batch/failures.h"
#include "batch/workbookparts.h"
#include "common/sysio.h"

namespace qivaro::batch {

namespace {

// A spreadsheet's limits: no cell lies beyond them.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// The 0-based column of a cell reference such as "C7"; -1 when it has none.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype letters = 0;
    // At most four letters are read, enough for the last column XFD. For "C7", C gives 3 and the
    // digit ends the loop, giving column 2; "XFD1" gives (24*26+6)*26+4 = 16384, column 16383.
    for (; letters < reference.size() && letters < 4; ++letters) {
        const char16_t c = reference[letters].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
    }
    return letters == 0 || column > MaxColumns ? -1 : column - 1;
}

} // namespace

bool WorkbookReader::openArchive(InputFile &input, QString *error)
{
    int code = 0;
    if (input.isStandardInput()) {
        // zip reads from the end of the archive first, so a stream is read whole.
        if (!input.readAll(m_bytes, MaxPartSize)) {
            *error = input.error();
            return false;
        }
        zip_error_t zipError;
        zip_error_init(&zipError);
        // A free flag of 0 leaves the buffer with m_bytes, which is freed only after the
        // destructor has discarded m_zip.
        zip_source_t *source =
            zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &zipError);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &zipError);
            // On failure the source is still the caller's, so it is freed here; on success the
            // archive owns it.
            if (!m_zip)
                zip_source_free(source);
        }
        code = zip_error_code_zip(&zipError);
        zip_error_fini(&zipError);
    } else {
        const int fd = input.releaseDescriptor();
        m_zip = zip_fdopen(fd, ZIP_RDONLY, &code);
        if (!m_zip)
            ::close(fd);
    }
    if (m_zip)
        return true;
    // Read, seek and open errors mean the file could not be read; any other code, such as a file
    // that is no zip, reads as a damaged workbook.
    const bool unreadable = code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_OPEN;
    *error = unreadable ? failure::unreadable(input.displayPath()) : failure::damagedWorkbook();
    return false;
}

std::unique_ptr<RowReader> WorkbookReader::open(std::unique_ptr<InputFile> input, QString *error)
{
    std::unique_ptr<WorkbookReader> reader(new WorkbookReader());
    if (!reader->openArchive(*input, error))
        return nullptr;
    const std::optional<WorkbookParts> parts = findWorkbookParts(reader->m_zip, error);
    if (!parts)
        return nullptr;
    reader->m_parts = *parts;
    reader->m_description.format = InputFormat::Xlsx;
    reader->m_description.sheets = parts->sheetNames;
    // A part the workbook names but does not hold is taken as empty.
    using Outcome = ZipEntry::Opening::Outcome;
    if (!parts->sharedStrings.isEmpty()) {
        const ZipEntry::Opening strings = ZipEntry::open(reader->m_zip, parts->sharedStrings, MaxPartSize);
        if (strings.outcome == Outcome::Failed) {
            *error = strings.failure;
            return nullptr;
        }
        // entry is null when the part is missing; the table then stays empty and any cell of type
        // "s" fails in readCell.
        if (strings.entry) {
            strings.entry->limitTextRuns(MaxRowBytes);
            if (!reader->m_strings.read(*strings.entry, error))
                return nullptr;
        }
    }
    if (!parts->styles.isEmpty()) {
        const ZipEntry::Opening styles = ZipEntry::open(reader->m_zip, parts->styles, MaxPartSize);
        if (styles.outcome == Outcome::Failed) {
            *error = styles.failure;
            return nullptr;
        }
        if (styles.entry && !reader->m_formats.read(*styles.entry, parts->date1904, error))
            return nullptr;
    }
    if (!reader->selectSheet(0)) {
        *error = reader->m_error;
        return nullptr;
    }
    return reader;
}

bool WorkbookReader::selectSheet(int index)
{
    // The XML reader is cleared before the entry it reads from is freed, and every row counter
    // starts over so sheets can be switched.
    m_xml.clear();
    m_sheet.reset();
    m_error.clear();
    m_rowsGiven = 0;
    m_nextRow = 0;
    m_atEnd = false;
    if (index < 0 || index >= m_parts.sheetParts.size())
        return failWith(failure::damagedWorkbook());
    ZipEntry::Opening sheet = ZipEntry::open(m_zip, m_parts.sheetParts[index], MaxPartSize);
    if (sheet.outcome == ZipEntry::Opening::Outcome::Failed)
        return failWith(sheet.failure);
    if (sheet.outcome == ZipEntry::Opening::Outcome::Missing)
        return failWith(failure::damagedWorkbook()); // named, but not there
    m_sheet = std::move(sheet.entry);
    m_sheet->limitTextRuns(MaxRowBytes);
    m_xml.setDevice(m_sheet.get());
    m_description.sheet = index;
    return true;
}

WorkbookReader::~WorkbookReader()
{
    m_sheet.reset(); // an entry goes before its archive
    if (m_zip)
        zip_discard(m_zip);
}

bool WorkbookReader::fail()
{
    return failWith(m_sheet->failure().isEmpty() ? failure::damagedWorkbook() : m_sheet->failure());
}

bool WorkbookReader::failWith(const QString &reason)
{
    m_atEnd = true;
    m_error = reason;
    return false;
}

// Moves the XML reader to the next row's start and takes its number; false
// at the end of the sheet's data or on a failure.
bool WorkbookReader::findNextRow()
{
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement && m_xml.name() == u"sheetData")
            break;
        if (token != QXmlStreamReader::StartElement || m_xml.name() != u"row")
            continue;
        const QStringView number = m_xml.attributes().value(QLatin1String("r"));
        bool valid = true;
        // A row without r is the one after those given: after 3 rows it is row 4. A non-number, a
        // repeat, a row going back, or one past 1048576 fails.
        m_nextRow = number.isEmpty() ? m_rowsGiven + 1 : number.toInt(&valid);
        if (!valid || m_nextRow <= m_rowsGiven || m_nextRow > MaxRows)
            return fail(); // rows go down the sheet, each once
        return true;
    }
    m_atEnd = true;
    return !m_xml.hasError() ? false : fail();
}

bool WorkbookReader::readCell(Row &row)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    const QStringView reference = attributes.value(QLatin1String("r"));
    // A cell without r takes the next column. m_lastColumn starts each row at -1, so the -1 of a
    // bad reference fails too; after column 2, "B5" (column 1) fails.
    const int column = reference.isEmpty() ? m_lastColumn + 1 : columnOf(reference);
    if (column <= m_lastColumn || column >= MaxColumns)
        return fail(); // cells go along the row, each once
    m_lastColumn = column;

    const QString type = attributes.value(QLatin1String("t")).toString();
    const int style = attributes.value(QLatin1String("s")).toInt();
    QString value;
    QString inlineText;
    // Reads the cell's children up to its end element; a formula <f> is skipped, so a formula cell
    // gives its stored result from <v>.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"v")
            value = m_xml.readElementText();
        else if (m_xml.name() == u"is")
            inlineText = readStringItem(m_xml);
        else
            m_xml.skipCurrentElement(); // a formula, an extension
    }
    if (m_xml.hasError())
        return fail();

    Cell cell;
    if (type == u"s") {
        bool valid = false;
        const qsizetype index = value.toLongLong(&valid);
        if (!valid || index < 0 || index >= m_strings.size())
            return fail();
        cell.text = m_strings.at(index);
    } else if (type == u"inlineStr") {
        cell.text = inlineText;
    } else if (type == u"b") {
        cell.text = value.isEmpty() ? QString() : value == u"0" ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
    } else if (type == u"str") { // a formula's text
        // Shared and inline strings are unescaped by readStringItem, but this <v> text is not, so
        // it is unescaped here.
        cell.text = unescapeWorkbookText(value);
    } else { // a number ("n" or none), an error ("e"), a date ("d")
        // Only a value of type "n" or with no type is a number and may get its shown form; errors
        // and "d" dates pass through as stored.
        cell.storedAsNumber = !value.isEmpty() && (type.isEmpty() || type == u"n");
        cell.text = value;
        if (cell.storedAsNumber)
            m_formats.show(style, cell);
    }
    if (cell.text.isEmpty())
        return true; // an empty cell, kept only as a gap before one that is not
    // Estimates the row's memory: gap cells and this one as Cells, plus this cell's text and shown
    // form in UTF-16. Column 3 of an empty row with text "abc" costs 4 Cells and 6 bytes.
    m_rowBytes += (column + 1 - row.size()) * qsizetype(sizeof(Cell))
        + (cell.text.size() + cell.shown.size()) * qsizetype(sizeof(QChar));
    if (m_rowBytes > MaxRowBytes)
        return failWith(failure::rowTooLong());
    row.resize(column);
    row.append(std::move(cell));
    return true;
}

bool WorkbookReader::readRow(Row &row)
{
    row.clear();
    m_lastColumn = -1;
    m_rowBytes = 0;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"c")
            m_xml.skipCurrentElement();
        else if (!readCell(row))
            return false;
    }
    return !m_xml.hasError() || fail();
}

bool WorkbookReader::next(Row &row)
{
    // m_nextRow is 0 when no row start is pending, so the next one is looked for unless the sheet
    // has ended.
    if (m_nextRow == 0 && (m_atEnd || !findNextRow()))
        return false;
    // After 1 row given with row 4 pending, two calls give rows 2 and 3 empty and the third reads
    // row 4.
    if (m_rowsGiven + 1 < m_nextRow) { // a row the sheet skips
        row.clear();
        ++m_rowsGiven;
        return true;
    }
    m_nextRow = 0;
    if (!readRow(row))
        return false;
    ++m_rowsGiven;
    return true;
}

} // namespace qivaro::batch
