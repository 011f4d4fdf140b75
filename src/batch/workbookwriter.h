#pragma once
// Rows written as an .xlsx workbook of one worksheet by libxlsxwriter, in its
// constant-memory mode (each row goes to disk once the next one starts), so
// that the 1,048,576 rows a sheet holds fit in little memory. A number that
// came from a workbook stays a number with its number format (a date stays a
// date), outside the number columns; every other cell is a string cell, so
// that a spreadsheet keeps identity numbers as text and runs no formula;
// empty cells are left out. The workbook is put together in a child process
// that cancelling stops (see workbookassembly.h).

#include "batch/outputfile.h"
#include "batch/rowwriter.h"

#include <QHash>
#include <xlsxwriter.h>

#include <atomic>

namespace qivaro::batch {

class WorkbookWriter final : public RowWriter {
public:
    // nullptr and a one-line reason when the workbook cannot be started.
    static std::unique_ptr<RowWriter> create(std::unique_ptr<OutputFile> file, const WriterOptions &options,
                                             QString *error);
    ~WorkbookWriter() override;
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    using RowWriter::write;
    bool write(const OutputRow &row) override;
    bool finish() override;
    QString error() const override { return m_error; }

private:
    WorkbookWriter(std::unique_ptr<OutputFile> file, const std::atomic_bool *cancel);
    bool fail(const QString &reason);
    // Frees the workbook unwritten, and closes its file of rows.
    void abandon();
    bool writeCell(lxw_col_t column, const Cell &cell, bool numberColumn);
    lxw_format *formatOf(const QString &code);

    std::unique_ptr<OutputFile> m_file;
    const std::atomic_bool *m_cancel;
    QByteArray m_folder; // where libxlsxwriter keeps the rows written so far
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_row_t m_row = 0;
    QList<bool> m_numberColumns; // by column
    QHash<QString, lxw_format *> m_formats; // by number format code
    QString m_error;
};

} // namespace qivaro::batch
