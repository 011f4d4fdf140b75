#pragma once
// The batch window's caption and what it tells the user, besides the reasons
// the batch engine gives in its own words. Each message says what happened
// and what to do next.

#include <QString>

namespace qivaro::ui {

inline const QString BatchTitle = QStringLiteral("Qivaro 批量处理");

inline const QString OutputTypeMessage = QStringLiteral("结果文件名须以 .csv、.txt 或 .xlsx 结尾。");
inline const QString OutputIsInputMessage = QStringLiteral("结果文件不能是要处理的文件本身，请换一个文件名。");

// %1: the file.
inline const QString UnreadableInputMessage = QStringLiteral("无法读取 %1\r%2");
inline const QString ReplaceOutputQuestion = QStringLiteral("结果文件已存在：\r%1\r要替换它吗？");
inline const QString RunFailedMessage = QStringLiteral("没有写出结果文件。\r%1");
inline const QString CannotOpenMessage =
    QStringLiteral("无法打开 %1\r这台电脑上没有设置打开它的程序。"
                   "请在文件管理器中右键点它，用“打开方式”选一个程序。");
// %1: how many files.
inline const QString SeveralFilesMessage =
    QStringLiteral("收到 %1 个文件，一次只能处理一个。\r请一个一个地拖进来或选择。");
// %1: the places looked in, one a line.
inline const QString MissingTableMessage =
    QStringLiteral("找不到地址代码库“地址代码库.dat”，无法查出号码的地址。\r已查找：\r%1\r"
                   "请把随 Qivaro 提供的“地址代码库.dat”复制到其中一处，或重新安装 Qivaro。");
// %1: the column's number, %2: its filled cells, %3: those that look like numbers.
inline const QString FewNumbersQuestion =
    QStringLiteral("第 %1 列的 %2 个单元格中只有 %3 个像是身份证号码，其余各行都会判为有误。\r仍要处理这一列吗？");

// %1: the rows the input holds, about.
inline const QString RowLimitQuestion =
    QStringLiteral("这个文件约有 %1 行，Excel 工作簿最多只能存 1,048,576 行，结果会写不下。\r"
                   "改为存成 CSV 文件吗？（CSV 文件也能用 Excel 和 WPS 打开）");

// The status line before a run.
inline const QString ColumnStatus = QStringLiteral("号码在第 %1 列（已标出）。点“开始”处理全部行。");
inline const QString FewNumbersStatus =
    QStringLiteral("第 %1 列的 %2 个单元格中只有 %3 个像是身份证号码。请检查“号码所在列”和“数据起始行”。");
inline const QString NoNumberColumnStatus =
    QStringLiteral("没有一列像是身份证号码（15 或 18 位，末位可为 X）。请在“号码所在列”中选一列，"
                   "或检查“数据起始行”。");
inline const QString EmptyTableStatus = QStringLiteral("文件中没有任何内容。请换一个文件。");

} // namespace qivaro::ui
