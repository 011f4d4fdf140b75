#pragma once
// The kinds of table file batch work reads and writes, the text encodings of
// text and CSV files, and the delimiters between the cells of their rows.

#include <QString>
#include <optional>

namespace qivaro::batch {

// What a result file is written as.
enum class TableFormat {
    Text,     // cells between tabs, one row per line
    Csv,      // RFC 4180, comma-separated
    Workbook, // .xlsx, one worksheet
};

// What an input was read as.
enum class InputFormat {
    Text,      // lines of text: one cell each, or cells between delimiters
    Xlsx,      // an Office Open XML workbook (Excel 2007 and later, WPS, LibreOffice)
    Xls,       // a legacy Excel 97-2003 workbook
};

// How the text of a text or CSV input is decoded.
enum class TextEncoding {
    Utf8,    // with or without a byte order mark
    Gb18030, // GBK and its superset GB18030
    Utf16Le, // Excel's "Unicode 文本": UTF-16 with a byte order mark
    Utf16Be,
};

// How the text of a CSV or text result is encoded.
enum class OutputEncoding {
    Utf8,    // CSV with a byte order mark, text without
    Gbk,     // code page 936; a character it cannot hold is written as "?" and counted
    Gb18030, // GBK's superset, which holds every character
};

// What separates the cells of a row in a text input.
enum class Delimiter : char {
    None = 0,        // each line is one cell
    Comma = ',',
    Tab = '\t',
    Semicolon = ';',
};

// The name that stands for standard input, where a table is read, or
// standard output, where one is written: "-".
bool isStandardStream(const QString &path);

// The names the command line and the summary use: "utf-8", "gbk",
// "gb18030", "utf-16le", "utf-16be".
QString encodingName(TextEncoding encoding);
QString encodingName(OutputEncoding encoding);

} // namespace qivaro::batch
