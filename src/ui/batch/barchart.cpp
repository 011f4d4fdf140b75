/*
 * Draws groups of horizontal bars that all share one scale. setGroups stores the groups and the
 * whole they are measured against, then asks for a new size and a repaint. sizeHint allows one
 * line for each heading and each bar. paintEvent first measures the widest bar name and the widest
 * count text over every group. This gives every bar the same left edge and the same room to grow,
 * and then each heading is drawn in bold above its bars.
 */
#include "ui/batch/barchart.h"

#include "ui/batch/progresstext.h"

#include <QPainter>

namespace qivaro::ui {

namespace {
constexpr int Margin = 8;
constexpr int Gap = 8;
// A count above zero always shows as at least this many pixels of bar.
constexpr int ThinnestBar = 2;

// The count, and its share of full when there is any: "187,500（6.3%）".
QString barText(qint64 count, qint64 full)
{
    // A zero count is shown bare, with no share in brackets.
    if (count == 0)
        return countText(count);
    // The share is 100·count/full to one decimal, so a count of 3 out of 40 shows 7.5 in the
    // brackets.
    return QStringLiteral("%1（%2%）").arg(countText(count), QString::number(100.0 * count / full, 'f', 1));
}
} // namespace

BarChart::BarChart(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle with the Base colour before drawing, so Qt need not
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarChart::setGroups(const QList<BarGroup> &groups, qint64 full)
{
    m_groups = groups;
    // Clamped to at least 1 so that painting and barText never divide by zero, even when a run had
    // no rows.
    m_full = qMax(full, qint64(1));
    // The size hint depends on how many headings and bars there are, so the layout must ask for it
    // again.
    updateGeometry();
    update();
}

int BarChart::lineHeight() const
{
    // The 6 pixels are 3 above and 3 below the bar, which paintEvent insets by the same 3 pixels.
    return fontMetrics().height() + 6;
}

QSize BarChart::sizeHint() const
{
    int lines = 0;
    for (const BarGroup &group : m_groups)
        lines += 1 + int(group.bars.size());
    // Two groups of 3 and 1 bars give 2 + 3 + 1 = 6 lines, each one lineHeight tall, plus a margin
    // above and below.
    return {400, 2 * Margin + lines * lineHeight()};
}

void BarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics metrics = fontMetrics();
    int nameWidth = 0;
    int countWidth = 0;
    for (const BarGroup &group : m_groups) {
        for (const Bar &bar : group.bars) {
            nameWidth = qMax(nameWidth, metrics.horizontalAdvance(bar.name));
            countWidth = qMax(countWidth, metrics.horizontalAdvance(barText(bar.count, m_full)));
        }
    }
    const int barLeft = Margin + nameWidth + Gap;
    // The bar area is what is left after the names, the count texts and the margins, and it is
    // never less than 1 pixel.
    const int barSpace = qMax(width() - barLeft - Gap - countWidth - Margin, 1);
    const int line = lineHeight();
    QFont headingFont = font();
    headingFont.setBold(true);

    int top = Margin;
    for (const BarGroup &group : m_groups) {
        painter.setFont(headingFont);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(Margin, top, width() - 2 * Margin, line), Qt::AlignLeft | Qt::AlignVCenter,
                         group.heading);
        painter.setFont(font());
        top += line;
        for (const Bar &bar : group.bars) {
            const QRect row(0, top, width(), line);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(QRect(Margin, top, nameWidth, line), Qt::AlignRight | Qt::AlignVCenter, bar.name);
            // The same scale applies to every bar: a count of 50 with full 200 and barSpace 400
            // gives 100 pixels.
            int length = int(double(bar.count) / double(m_full) * barSpace);
            // A count that would round down to a sliver or to nothing still shows 2 pixels, so it
            // never looks like zero.
            if (bar.count > 0)
                length = qMax(length, ThinnestBar);
            painter.fillRect(QRect(barLeft, row.top() + 3, length, line - 6), bar.colour);
            // The count text starts just past the end of its own bar, so it moves with the bar's
            // length.
            painter.drawText(QRect(barLeft + length + Gap, top, countWidth + Gap, line),
                             Qt::AlignLeft | Qt::AlignVCenter, barText(bar.count, m_full));
            top += line;
        }
    }
}

} // namespace qivaro::ui
