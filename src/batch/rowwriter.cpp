#include "batch/rowwriter.h"

#include "batch/csvwriter.h"
#include "batch/outputfile.h"
#include "batch/textwriter.h"
#include "batch/workbookwriter.h"

namespace qivaro::batch {

bool RowWriter::write(const QStringList &cells)
{
    OutputRow row;
    row.cells.reserve(cells.size());
    for (const QString &text : cells)
        row.cells.append(Cell{text});
    row.width = cells.size();
    return write(row);
}

std::unique_ptr<RowWriter> openRowWriter(const QString &path, const WriterOptions &options, QString *error)
{
    std::unique_ptr<OutputFile> file = OutputFile::create(path, options.overwrite, error);
    if (!file)
        return nullptr;
    switch (options.format) {
    case TableFormat::Csv:
        return std::make_unique<CsvWriter>(std::move(file), options);
    case TableFormat::Text:
        return std::make_unique<TextWriter>(std::move(file), options);
    case TableFormat::Workbook:
        return WorkbookWriter::create(std::move(file), options, error);
    }
    return nullptr;
}

} // namespace qivaro::batch
