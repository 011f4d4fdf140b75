#pragma once
// The one-line reasons readers give when an input cannot be read as a table,
// and the limits behind some of them.

#include <QString>

namespace qivaro::batch {

// A row of a table holds identity numbers and a few notes beside them; a
// "row" longer than this is not a table, and reading it would hold all of it
// in memory.
constexpr qsizetype MaxRowBytes = qsizetype(16) << 20;

namespace failure {

inline QString unreadable(const QString &path)
{
    return QStringLiteral("无法读取输入文件：%1").arg(path);
}
inline QString notATable() { return QStringLiteral("不是文本、CSV 或 xlsx 文件"); }
inline QString rowTooLong() { return QStringLiteral("输入中有一行超过 16 MB，不是表格"); }
inline QString damagedWorkbook() { return QStringLiteral("工作簿已损坏"); }
inline QString encryptedWorkbook() { return QStringLiteral("工作簿已加密，无法读取"); }
inline QString workbookTooLarge() { return QStringLiteral("工作簿过大，无法读取"); }

} // namespace failure
} // namespace qivaro::batch
