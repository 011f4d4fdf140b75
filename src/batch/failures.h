#pragma once
// Every one-line reason the batch engine gives when a run cannot start or
// ends early, in the words the user reads, and the limits behind some of
// them. The engine's code and its tests both take the words from here.
//   failure::unreadable(u"名单.csv")  == "无法读取输入文件：名单.csv"
//   failure::noSuchSheet(u"4", {u"说明", u"名单"}) == "找不到工作表：4（有 说明、名单）"

#include "common/sysio.h"

#include <QString>
#include <QStringList>

#include <cerrno>

namespace qivaro::batch {

// A row of a table holds identity numbers and a few notes beside them; a
// "row" longer than this is not a table, and reading it would hold all of it
// in memory.
constexpr qsizetype MaxRowBytes = qsizetype(16) << 20;

namespace failure {

// The input file.
inline QString unreadable(const QString &path) { return QStringLiteral("无法读取输入文件：%1").arg(path); }
inline QString inputMissing(const QString &path) { return QStringLiteral("找不到输入文件：%1").arg(path); }
inline QString inputIsFolder(const QString &path) { return QStringLiteral("输入是文件夹，不是文件：%1").arg(path); }
inline QString inputNotAFile(const QString &path) { return QStringLiteral("输入不是普通文件：%1").arg(path); }

// What the input holds.
inline QString notATable() { return QStringLiteral("不是文本、CSV 或 xlsx 文件"); }
inline QString rowTooLong() { return QStringLiteral("输入中有一行超过 16 MB，不是表格"); }
inline QString notAWorkbook() { return QStringLiteral("不是 xlsx 工作簿"); }
inline QString damagedWorkbook() { return QStringLiteral("工作簿已损坏"); }
inline QString encryptedWorkbook() { return QStringLiteral("工作簿已加密，无法读取"); }
inline QString workbookTooLarge() { return QStringLiteral("工作簿过大，无法读取"); }
inline QString noWorksheet() { return QStringLiteral("工作簿中没有工作表"); }
inline QString xlsOnStandardInput() { return QStringLiteral("标准输入上的 .xls 工作簿无法读取：请给出文件名"); }
inline QString unreadableEt()
{
    return QStringLiteral("WPS 表格的 .et 文件无法读取：请在 WPS 中另存为 .xlsx 或 .xls 后再试");
}
inline QString unreadableXls()
{
    return QStringLiteral("不是能读取的 .xls 工作簿（可能已损坏）：请在 Excel、WPS 或 LibreOffice 中另存为 .xlsx 后再试");
}

// The sheet and the column asked for.
inline QString noSuchSheet(const QString &sheet, const QStringList &sheets)
{
    return QStringLiteral("找不到工作表：%1（有 %2）").arg(sheet, sheets.join(QStringLiteral("、")));
}
inline QString noSuchColumn(const QString &column) { return QStringLiteral("找不到列：%1").arg(column); }
inline QString noNumberColumn() { return QStringLiteral("没有一列像是身份证号码，请用 --column 指定"); }

// The region table the addresses come from.
inline QString regionTableUnreadable(const QString &path)
{
    return QStringLiteral("无法读取地址代码库：%1").arg(path);
}

// The output file.
inline QString outputExists(const QString &path) { return QStringLiteral("输出文件已存在：%1").arg(path); }
inline QString outputIsFolder(const QString &path) { return QStringLiteral("输出是文件夹，不是文件：%1").arg(path); }
inline QString outputIsInput(const QString &path)
{
    return QStringLiteral("结果文件就是输入文件，不能覆盖输入：%1").arg(path);
}
inline QString unwritable(const QString &path) { return QStringLiteral("无法写入输出文件：%1").arg(path); }
inline QString diskFull(const QString &path)
{
    return QStringLiteral("磁盘已满，写不下输出文件：%1。请腾出磁盘空间，或把结果存到别的磁盘").arg(path);
}
// error: the errno of the failed write, by default the one just set; a full
// disk or quota is named as such.
inline QString writeFailed(const QString &path, int error = errno)
{
    if (sysio::isDiskFull(error))
        return diskFull(path);
    return QStringLiteral("写入输出文件失败：%1").arg(path);
}

// What a workbook cannot hold.
inline QString workbookOnStandardOutput() { return QStringLiteral("工作簿不能写到标准输出"); }
inline QString cellTooLong() { return QStringLiteral("单元格超过 32,767 个字符，工作簿存不下"); }
inline QString tooManyRows() { return QStringLiteral("工作簿最多 1,048,576 行，写不下更多的行"); }
inline QString tooManyColumns() { return QStringLiteral("工作簿最多 16,384 列，写不下更多的列"); }

// The run itself.
inline QString cancelled() { return QStringLiteral("已取消"); }
inline QString alreadyRun() { return QStringLiteral("任务已运行过"); }

} // namespace failure
} // namespace qivaro::batch
