#include "batch/xlsreader.h"

#include "batch/failures.h"
#include "batch/numberformats.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace qivaro::batch {

namespace {

// Day 0 of a workbook's dates, so that 1 is 1900-01-01 (from March 1900 on;
// workbooks count a 29 February 1900 that never was).
const QDate DayZero(1899, 12, 30);

// A date, a date with a time or a time as libfreexl gives it, as the cell the
// sheet holds: its serial value and the format that shows it the same.
Cell dateCell(const QString &text, unsigned char type)
{
    Cell cell;
    cell.shown = text;
    cell.storedAsNumber = true;
    double serial = 0;
    if (type == FREEXL_CELL_TIME) {
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        serial = time.msecsSinceStartOfDay() / 86400000.0;
        cell.numberFormat = QStringLiteral("hh:mm:ss");
    } else if (type == FREEXL_CELL_DATETIME) {
        const QDateTime dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        serial = double(DayZero.daysTo(dateTime.date())) + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
        cell.numberFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");
    } else {
        serial = double(DayZero.daysTo(QDate::fromString(text, QStringLiteral("yyyy-MM-dd"))));
        cell.numberFormat = QStringLiteral("yyyy-mm-dd");
    }
    cell.text = QString::number(serial, 'g', QLocale::FloatingPointShortest);
    return cell;
}

// A number as the file stores it: whole numbers without a point or an
// exponent, up to the 18 digits of an identity number and beyond.
QString numberText(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e21)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// What a compound file that libfreexl cannot read is, and what to do.
QString unreadableCompoundFile(const InputFile &input)
{
    const QString suffix = QFileInfo(input.path()).suffix().toLower();
    // The stream an encrypted .xlsx keeps its workbook in, named in UTF-16.
    const QByteArray encrypted = QByteArray::fromRawData(reinterpret_cast<const char *>(u"EncryptedPackage"), 32);
    if (input.head().indexOf(encrypted) >= 0)
        return failure::encryptedWorkbook();
    if (suffix == u"et")
        return failure::unreadableEt();
    return failure::unreadableXls();
}

} // namespace

std::unique_ptr<RowReader> XlsReader::open(std::unique_ptr<InputFile> input, QString *error)
{
    if (input->isStandardInput()) {
        *error = failure::xlsOnStandardInput();
        return nullptr;
    }
    std::unique_ptr<XlsReader> reader(new XlsReader());
    reader->m_description.format = InputFormat::Xls;
    const int opened = freexl_open(QFile::encodeName(input->path()).constData(), &reader->m_handle);
    if (opened != FREEXL_OK) {
        *error = opened == FREEXL_INSUFFICIENT_MEMORY ? failure::workbookTooLarge() : unreadableCompoundFile(*input);
        return nullptr;
    }
    unsigned int info = 0;
    if (freexl_get_info(reader->m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        *error = failure::encryptedWorkbook();
        return nullptr;
    }
    unsigned int sheets = 0;
    freexl_get_info(reader->m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short index = 0; index < sheets; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(reader->m_handle, index, &name) != FREEXL_OK || !name)
            break;
        reader->m_description.sheets.append(QString::fromUtf8(name));
    }
    if (reader->m_description.sheets.isEmpty()) {
        *error = failure::noWorksheet();
        return nullptr;
    }
    if (!reader->selectSheet(0)) {
        *error = reader->m_error;
        return nullptr;
    }
    return reader;
}

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

bool XlsReader::selectSheet(int index)
{
    m_error.clear();
    m_row = 0;
    m_rows = 0;
    m_columns = 0;
    if (index < 0 || index >= m_description.sheets.size()
        || freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns) != FREEXL_OK) {
        m_error = failure::damagedWorkbook();
        return false;
    }
    m_description.sheet = index;
    return true;
}

bool XlsReader::next(Row &row)
{
    if (!m_error.isEmpty() || m_row >= m_rows)
        return false;
    row.clear();
    for (unsigned short column = 0; column < m_columns; ++column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(m_handle, m_row, column, &value) != FREEXL_OK) {
            m_error = failure::damagedWorkbook();
            return false;
        }
        Cell cell;
        switch (value.type) {
        case FREEXL_CELL_INT:
            cell.text = QString::number(value.value.int_value);
            cell.storedAsNumber = true;
            cell.numberFormat = QStringLiteral("General");
            break;
        case FREEXL_CELL_DOUBLE:
            cell.text = numberText(value.value.double_value);
            cell.storedAsNumber = true;
            NumberFormats::showAsGeneral(cell); // libfreexl tells no other format
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            cell.text = QString::fromUtf8(value.value.text_value);
            break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            cell = dateCell(QString::fromUtf8(value.value.text_value), value.type);
            break;
        default: // empty
            continue;
        }
        if (cell.text.isEmpty() && cell.shown.isEmpty())
            continue;
        row.resize(column);
        row.append(std::move(cell));
    }
    ++m_row;
    return true;
}

} // namespace qivaro::batch
