#pragma once
// The one-line reasons writers give when the output cannot be written.

#include "common/sysio.h"

#include <QString>

#include <cerrno>

namespace qivaro::batch::failure {

inline QString outputExists(const QString &path) { return QStringLiteral("输出文件已存在：%1").arg(path); }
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

} // namespace qivaro::batch::failure
