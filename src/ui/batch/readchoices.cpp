/*
 * Names encodings, delimiters and a detected input's format in Chinese, for the batch window's
 * choosers and its one-line description.
 */
#include "ui/batch/readchoices.h"

namespace qivaro::ui {

QString encodingText(batch::TextEncoding encoding)
{
    switch (encoding) {
    case batch::TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case batch::TextEncoding::Gb18030:
        return QStringLiteral("GBK/GB18030");
    case batch::TextEncoding::Utf16Le:
        return QStringLiteral("UTF-16（小端）");
    case batch::TextEncoding::Utf16Be:
        return QStringLiteral("UTF-16（大端）");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

QString delimiterText(batch::Delimiter delimiter)
{
    switch (delimiter) {
    case batch::Delimiter::Comma:
        return QStringLiteral("逗号");
    case batch::Delimiter::Tab:
        return QStringLiteral("制表符");
    case batch::Delimiter::Semicolon:
        return QStringLiteral("分号");
    case batch::Delimiter::None:
        return QStringLiteral("无（每行一格）");
    }
    return {};
}

QString detectedText(const batch::InputDescription &description)
{
    switch (description.format) {
    case batch::InputFormat::Text: {
        // Without a delimiter each line is one cell, and the line says so instead of naming a
        // delimiter.
        const QString cells = description.delimiter == batch::Delimiter::None
            ? QStringLiteral("每行一格")
            : delimiterText(description.delimiter) + QStringLiteral("分隔");
        return QStringLiteral("文本文件，%1，%2").arg(encodingText(description.encoding), cells);
    }
    case batch::InputFormat::Xlsx:
    case batch::InputFormat::Xls: {
        // Both workbook formats share this line and differ only in the kind's name; it also gives
        // the sheet count and the sheet being read.
        const QString kind = description.format == batch::InputFormat::Xlsx ? QStringLiteral("Excel 工作簿（.xlsx）")
                                                                            : QStringLiteral("Excel 97-2003 工作簿（.xls）");
        return QStringLiteral("%1，共 %2 个工作表，读的是“%3”")
            .arg(kind)
            .arg(description.sheets.size())
            .arg(description.sheetName());
    }
    }
    // An input format not listed above gets an empty line.
    return {};
}

} // namespace qivaro::ui
