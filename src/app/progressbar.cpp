/*
 * Draws a 30-character bar on one terminal line, overwritten each time by a carriage return and an
 * escape that clears the rest of the line. update skips calls within 100 ms of the last drawing.
 */
#include "app/progressbar.h"

#include "batch/progressrate.h"

#include <QString>

namespace qivaro::app {

namespace {
constexpr int BarWidth = 30;
constexpr qint64 RedrawEveryMs = 100;
} // namespace

ProgressBar::ProgressBar(FILE *terminal)
    : m_terminal(terminal)
{
    m_started.start();
}

void ProgressBar::update(qint64 rows, double fraction)
{
    const qint64 elapsed = m_started.elapsed();
    // The first call always draws, since m_lastDrawn starts at -1.
    if (m_lastDrawn >= 0 && elapsed - m_lastDrawn < RedrawEveryMs)
        return;
    m_lastDrawn = elapsed;
    const batch::ProgressRate rate = batch::progressRate(rows, fraction, elapsed);
    // Clamped, so 0.5 fills 15 of the 30 places and no count falls outside them.
    const int filled = int(qBound(0.0, fraction, 1.0) * BarWidth);
    QString line = QStringLiteral("\r[%1%2] %3% %4 行 %5 行/秒")
                       .arg(QString(filled, u'#'), QString(BarWidth - filled, u'-'))
                       .arg(int(fraction * 100), 3)
                       .arg(rows)
                       .arg(rate.rowsPerSecond);
    if (rate.secondsLeft)
        line += QStringLiteral(" 剩余 %1 秒").arg(*rate.secondsLeft);
    line += QStringLiteral("\x1b[K"); // clears what a longer line left
    std::fputs(line.toUtf8().constData(), m_terminal);
    std::fflush(m_terminal);
}

void ProgressBar::finish()
{
    // Clears only a line that was drawn.
    if (m_lastDrawn >= 0)
        std::fputs("\r\x1b[K", m_terminal);
    std::fflush(m_terminal);
}

} // namespace qivaro::app
