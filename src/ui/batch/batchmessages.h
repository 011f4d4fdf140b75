#pragma once
// The batch window's caption and what it tells the user, besides the reasons
// the batch engine gives in its own words.

#include <QString>

namespace qivaro::ui {

inline const QString BatchTitle = QStringLiteral("Qivaro 批量处理");

inline const QString NoNumberColumnMessage =
    QStringLiteral("文件中没有一列像是身份证号码（15 或 18 位，末位可为 X）。");
inline const QString OutputTypeMessage = QStringLiteral("结果文件名须以 .csv、.txt 或 .xlsx 结尾。");
inline const QString OutputIsInputMessage = QStringLiteral("结果文件不能是要处理的文件本身，请换一个文件名。");

// %1: the file.
inline const QString UnreadableInputMessage = QStringLiteral("无法读取 %1\r%2");
inline const QString ReplaceOutputQuestion = QStringLiteral("结果文件已存在：\r%1\r要替换它吗？");
inline const QString RunFailedMessage = QStringLiteral("没有写出结果文件。\r%1");
inline const QString CannotOpenMessage =
    QStringLiteral("无法打开 %1\r没有找到桌面的默认程序（xdg-open，在软件包 xdg-utils 中）。");

} // namespace qivaro::ui
