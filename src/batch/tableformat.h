#pragma once
// The kinds of table file batch work reads and writes, and the text
// encodings of text and CSV files.

#include <QString>
#include <optional>

namespace qivaro::batch {

enum class TableFormat {
    Text,     // one row per line: read as one cell, written as cells between tabs
    Csv,      // RFC 4180, comma-separated
    Workbook, // .xlsx, the first worksheet
};

enum class TextEncoding {
    Utf8,    // read with or without a byte order mark; CSV written with one
    Gb18030, // GBK and its superset GB18030; written without a mark
};

// The format an output path names by its extension, without regard to
// case: .csv, .txt or .xlsx; std::nullopt for any other.
std::optional<TableFormat> outputFormatOf(const QString &path);

} // namespace qivaro::batch
