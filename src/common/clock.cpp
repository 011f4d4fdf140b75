/*
 * The time comes from a replaceable function held in one static, or from the system clock while
 * that function is empty. The text form joins the system locale's short date to its short time
 * format, with seconds added.
 */
#include "common/clock.h"

#include <QLocale>

namespace qivaro::clock {

namespace {
std::function<QDateTime()> &testNow()
{
    static std::function<QDateTime()> fn;
    return fn;
}

// The locale's short time format with seconds added where it has none.
QString timeFormatWithSeconds(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        // Example: "h:mm AP" becomes "h:mm:ss AP"; a format with no "mm" is replaced whole by
        // "HH:mm:ss".
        const qsizetype minutes = format.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QLatin1String(":ss"));
        else
            format = QStringLiteral("HH:mm:ss");
    }
    return format;
}
} // namespace

QDateTime now()
{
    return testNow() ? testNow()() : QDateTime::currentDateTime();
}

void setNowForTesting(std::function<QDateTime()> fn)
{
    testNow() = std::move(fn);
}

QString dateTimeText(const QDateTime &moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(moment.time(), timeFormatWithSeconds(locale));
}

QString dateTimeText()
{
    return dateTimeText(now());
}

} // namespace qivaro::clock
