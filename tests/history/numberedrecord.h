#pragma once
// Records that carry their writer's tag and sequence number, so a test can
// tell every appended record apart and check that each arrived whole.

#include "history/history.h"

#include <QDateTime>

inline QDateTime fixedMoment()
{
    return QDateTime(QDate(2026, 12, 12), QTime(23, 45, 17));
}

inline qivaro::history::HistoryRecord numberedRecord(const QString &tag, int index)
{
    const QString digits = QStringLiteral("%1").arg(index, 6, 10, QLatin1Char('0'));
    return {QStringLiteral("110105") + digits + QStringLiteral("002"),
            QStringLiteral("11010519") + digits + QStringLiteral("0021"),
            QStringLiteral("北京市朝阳区（写入者 %1）").arg(tag),
            QStringLiteral("1949 年 12 月 31 日"),
            QStringLiteral("女")};
}
