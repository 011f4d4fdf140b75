/*
 * Finds the batch window's program in this program's own folder, with .exe on Windows, and when it
 * cannot start, says so in Chinese and returns 1.
 */
#include "app/windowprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace qivaro::app {

QString batchWindowProgram()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("qivaro-batch-window.exe");
#else
    const QString name = QStringLiteral("qivaro-batch-window");
#endif
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

int batchWindowFailed(const QString &program)
{
    QTextStream(stderr) << QStringLiteral("无法打开批量处理窗口：%1\n").arg(QDir::toNativeSeparators(program));
    return 1;
}

} // namespace qivaro::app
