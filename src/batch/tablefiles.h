#pragma once
// Table files by their names: "-" for standard input or output, the format a
// name stands for, and the reader or writer a file gets. Every choice of
// reader or writer is made here, and nowhere else.

#include "batch/rowreader.h"
#include "batch/rowwriter.h"

#include <QString>
#include <memory>
#include <optional>

namespace qivaro::batch {

// Opens path ("-" for standard input) and tells its format from its content
// and name: a zip archive (an .xlsx workbook) or a compound file (an .xls
// workbook) by its first bytes, anything else as text, its cells split as
// ReaderOptions::delimiter says. The first sheet of a workbook is selected.
// nullptr and a one-line reason in *error when it cannot be opened or is not
// a table: missing, a folder, a FIFO or device (only standard input may be a
// stream), an encrypted, damaged or misnamed workbook, binary data that is
// no text.
std::unique_ptr<RowReader> openRowReader(const QString &path, const ReaderOptions &options, QString *error);

// A writer for path ("-" for standard output, written directly; a workbook
// cannot go there, since its zip archive is written out of order). nullptr
// and a one-line reason in *error when the folder cannot be written or the
// file exists and overwrite is not set.
std::unique_ptr<RowWriter> openRowWriter(const QString &path, const WriterOptions &options, QString *error);

// The format an output path names by its extension, without regard to
// case: .csv, .txt or .xlsx; std::nullopt for any other.
std::optional<TableFormat> outputFormatOf(const QString &path);

// The output a run writes when none is named, beside the input: a workbook
// gives a workbook ("名单.xls" -> "名单-结果.xlsx"), text and CSV give CSV
// ("名单.txt" -> "名单-结果.csv"); standard output for standard input.
QString defaultOutputPath(const QString &inputPath);

} // namespace qivaro::batch
