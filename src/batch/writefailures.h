#pragma once
// The one-line reasons writers give when the output cannot be written.

#include <QString>

namespace qivaro::batch::failure {

inline QString outputExists(const QString &path) { return QStringLiteral("输出文件已存在：%1").arg(path); }
inline QString unwritable(const QString &path) { return QStringLiteral("无法写入输出文件：%1").arg(path); }
inline QString writeFailed(const QString &path) { return QStringLiteral("写入输出文件失败：%1").arg(path); }

} // namespace qivaro::batch::failure
