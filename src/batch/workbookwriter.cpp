#include "batch/workbookwriter.h"

#include "batch/failures.h"
#include "batch/workbookassembly.h"
#include "batch/workbookstrings.h"

#include <QFileInfo>

#include <cstdio>

namespace qivaro::batch {

namespace {
// The file of the rows written so far, which libxlsxwriter keeps in its
// constant-memory mode: deleted as soon as it is made, open until the workbook
// is put together. libxlsxwriter 1.1.4 offers no call to check it (its writes
// to it go unchecked, so a full disk would cut the sheet short unseen) or to
// close it (lxw_workbook_free() leaves it open, holding its space until the
// process ends), so this is the one place that reaches into its worksheet.
FILE *&rowsFileOf(lxw_worksheet *sheet) { return sheet->optimize_tmpfile; }
} // namespace

std::unique_ptr<RowWriter> WorkbookWriter::create(std::unique_ptr<OutputFile> file, const WriterOptions &options,
                                                  QString *error)
{
    if (file->isStandardOutput()) {
        *error = failure::workbookOnStandardOutput();
        return nullptr;
    }
    std::unique_ptr<WorkbookWriter> writer(new WorkbookWriter(std::move(file), options.cancel));
    for (const int column : options.numberColumns) {
        if (column < 0)
            continue;
        if (column >= writer->m_numberColumns.size())
            writer->m_numberColumns.resize(column + 1);
        writer->m_numberColumns[column] = true;
    }
    // The rows wait in a temporary file in the output's folder, on the disk
    // that is to hold the workbook.
    writer->m_folder = QFile::encodeName(QFileInfo(writer->m_file->temporaryPath()).absolutePath());
    lxw_workbook_options workbookOptions{};
    workbookOptions.constant_memory = LXW_TRUE;
    workbookOptions.tmpdir = writer->m_folder.data();
    // libxlsxwriter takes the workbook's name in UTF-8 (on Windows it opens
    // it by its UTF-16 form, so Chinese names survive any ANSI code page).
    const QByteArray name = writer->m_file->temporaryPath().toUtf8();
    writer->m_workbook = workbook_new_opt(name.constData(), &workbookOptions);
    writer->m_sheet = writer->m_workbook ? workbook_add_worksheet(writer->m_workbook, nullptr) : nullptr;
    if (!writer->m_sheet) {
        *error = failure::unwritable(writer->m_file->displayPath());
        return nullptr;
    }
    return writer;
}

WorkbookWriter::WorkbookWriter(std::unique_ptr<OutputFile> file, const std::atomic_bool *cancel)
    : m_file(std::move(file))
    , m_cancel(cancel)
{
}

WorkbookWriter::~WorkbookWriter()
{
    abandon();
}

void WorkbookWriter::abandon()
{
    if (!m_workbook)
        return;
    if (m_sheet && rowsFileOf(m_sheet))
        releaseRowsFile(std::exchange(rowsFileOf(m_sheet), nullptr));
    lxw_workbook_free(std::exchange(m_workbook, nullptr));
}

bool WorkbookWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    abandon();
    m_file->discard();
    return false;
}

lxw_format *WorkbookWriter::formatOf(const QString &code)
{
    if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return nullptr;
    lxw_format *&format = m_formats[code];
    if (!format) {
        format = workbook_add_format(m_workbook);
        if (format)
            format_set_num_format(format, code.toUtf8().constData());
    }
    return format;
}

bool WorkbookWriter::writeCell(lxw_col_t column, const Cell &cell, bool numberColumn)
{
    if (cell.text.isEmpty())
        return true;
    bool isNumber = false;
    const double value = cell.numberFormat.isEmpty() || numberColumn ? 0 : cell.text.toDouble(&isNumber);
    lxw_error result;
    if (isNumber) {
        result = worksheet_write_number(m_sheet, m_row, column, value, formatOf(cell.numberFormat));
    } else {
        const QByteArray text = protectWorkbookText(cell.text).toUtf8();
        result = worksheet_write_string(m_sheet, m_row, column, text.constData(), nullptr);
    }
    if (result == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return fail(failure::cellTooLong());
    if (result != LXW_NO_ERROR)
        return fail(failure::writeFailed(m_file->displayPath()));
    return true;
}

bool WorkbookWriter::write(const OutputRow &row)
{
    if (!m_workbook)
        return false;
    if (m_row >= LXW_ROW_MAX)
        return fail(failure::tooManyRows());
    if (qMax(row.cells.size(), row.width) + row.tail.size() > LXW_COL_MAX)
        return fail(failure::tooManyColumns());
    const auto isNumberColumn = [this](qsizetype column) {
        return column < m_numberColumns.size() && m_numberColumns[column];
    };
    for (qsizetype column = 0; column < row.cells.size(); ++column) {
        if (!writeCell(lxw_col_t(column), row.cells[column], isNumberColumn(column)))
            return false;
    }
    const qsizetype tailAt = qMax(row.cells.size(), row.width);
    for (qsizetype i = 0; i < row.tail.size(); ++i) {
        if (!writeCell(lxw_col_t(tailAt + i), row.tail[i], isNumberColumn(tailAt + i)))
            return false;
    }
    ++m_row;
    return true;
}

bool WorkbookWriter::finish()
{
    if (!m_workbook)
        return false;
    // libxlsxwriter does not check its writes of the rows so far; a full disk
    // shows in the stream's error flag.
    FILE *rows = rowsFileOf(m_sheet);
    if (rows && (std::fflush(rows) != 0 || std::ferror(rows)))
        return fail(failure::writeFailed(m_file->displayPath()));
    const Assembly assembled = assembleWorkbook(m_workbook, m_cancel);
    abandon(); // this process's copy, where a child wrote the file
    switch (assembled) {
    case Assembly::Written:
        return m_file->commit(&m_error);
    case Assembly::Cancelled:
        return fail(failure::cancelled());
    case Assembly::DiskFull:
        return fail(failure::diskFull(m_file->displayPath()));
    case Assembly::Failed:
        break;
    }
    return fail(failure::writeFailed(m_file->displayPath(), 0));
}

} // namespace qivaro::batch
