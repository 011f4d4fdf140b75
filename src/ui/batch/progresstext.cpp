/*
 * Builds the status line of a run from a row count, the fraction read and the elapsed time, with
 * counts grouped as the Chinese locale groups them.
 */
#include "ui/batch/progresstext.h"

#include "batch/progressrate.h"

#include <QLocale>

namespace qivaro::ui {

namespace {
const QLocale Chinese(QLocale::Chinese, QLocale::China);

QString timeText(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 秒").arg(seconds);
    // Whole minutes and the leftover seconds: 125 gives 2 分 5 秒.
    return QStringLiteral("%1 分 %2 秒").arg(seconds / 60).arg(seconds % 60);
}
} // namespace

QString countText(qint64 count)
{
    return Chinese.toString(count);
}

QString progressText(qint64 rows, double fraction, qint64 elapsedMs)
{
    QString text = QStringLiteral("已处理 %1 行").arg(countText(rows));
    // The last report comes when every row is read; the file is completed then.
    if (fraction >= 1)
        return text + QStringLiteral("，正在写入结果文件…");
    const batch::ProgressRate rate = batch::progressRate(rows, fraction, elapsedMs);
    text += QStringLiteral("，每秒 %1 行").arg(countText(rate.rowsPerSecond));
    // No time left is shown when the rate gives none.
    if (rate.secondsLeft)
        text += QStringLiteral("，剩余约 ") + timeText(*rate.secondsLeft);
    return text;
}

} // namespace qivaro::ui
