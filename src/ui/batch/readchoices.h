#pragma once
// How the batch window names the ways an input can be read: its encodings,
// delimiters, and in one line what the engine found out about a file.

#include "batch/rowreader.h"

#include <array>

namespace qivaro::ui {

// The encodings a text input can be read in, in the order the chooser lists them.
inline constexpr std::array ReadEncodings{batch::TextEncoding::Utf8, batch::TextEncoding::Gb18030,
                                          batch::TextEncoding::Utf16Le, batch::TextEncoding::Utf16Be};
inline constexpr std::array Delimiters{batch::Delimiter::Comma, batch::Delimiter::Tab, batch::Delimiter::Semicolon,
                                       batch::Delimiter::None};

//   encodingText(Gb18030) == "GBK/GB18030"
QString encodingText(batch::TextEncoding encoding);
//   delimiterText(Tab) == "制表符", delimiterText(None) == "无（每行一格）"
QString delimiterText(batch::Delimiter delimiter);

// What the engine found, in one line:
//   "文本文件，UTF-8，逗号分隔"; "Excel 工作簿（.xlsx），共 2 个工作表，读的是“名单”"
QString detectedText(const batch::InputDescription &description);

} // namespace qivaro::ui
