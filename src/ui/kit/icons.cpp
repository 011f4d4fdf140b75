/*
 * Supplies the program's window icons as code drawings rather than image files. Each public
 * function wraps a lambda in DrawnIconEngine, which scales a drawing made on a 32 by 32 canvas to
 * whatever size is asked for. card draws the shared ID-card picture, which the main-window, query
 * and batch icons reuse in different colours. Because clone copies the drawing function, every
 * copy of an icon draws the same picture.
 */
#include "ui/kit/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace qivaro::ui::icons {

namespace {
using Drawing = std::function<void(QPainter &)>;

// Draws the picture, made on a 32 x 32 canvas, at whatever size is asked for
// and only when it is: a window's icon is drawn when the window is made, and
// the program's icon not at all until something shows it.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(Drawing draw) : m_draw(std::move(draw)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // Saving and restoring keeps the caller's painter state intact. The translate and scale
        // map the 32-unit canvas onto rect; for a 16 by 16 rect the scale is 0.5, so canvas point
        // (32, 32) lands on the rect's bottom-right corner. A rect that is not square stretches
        // the drawing. Mode and state are ignored, so the disabled and selected looks match the
        // normal one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        m_draw(*painter);
        painter->restore();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap's content is undefined, so filling it transparent first keeps the parts
        // the drawing misses see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }
    // The sizes a window system takes for title bars and task bars, all of
    // which it is handed when a window is made; any other size is drawn when
    // asked for (the desktop menus take the installed pictures).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : {16, 32, 48, 64})
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine *clone() const override { return new DrawnIconEngine(m_draw); }

private:
    Drawing m_draw;
};

QIcon drawn(Drawing draw) { return QIcon(new DrawnIconEngine(std::move(draw))); }

void card(QPainter &p, const QColor &colour)
{
    // The card body is a rounded rectangle in colour with a darker outline. A white head and
    // shoulders sit at the left and three white lines at the right, the last one shorter.
    p.setPen(QPen(colour.darker(150), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5.5, 10, 8, 8));
    p.drawRect(QRectF(5, 19, 9, 4));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(17, 12), QPointF(27, 12));
    p.drawLine(QPointF(17, 17), QPointF(27, 17));
    p.drawLine(QPointF(17, 22), QPointF(24, 22));
}
} // namespace

QIcon mainWindow()
{
    return drawn([](QPainter &p) { card(p, QColor(0, 0, 192)); });
}

QIcon confirm()
{
    return drawn([](QPainter &p) {
        // A white check mark sits on a green disc.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(14, 22), QPointF(23, 10)}));
    });
}

QIcon recentList()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(80, 80, 80), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 22, 28));
        // The five rows sit at y 8, 13, 18, 23 and 28, each a blue dash followed by a red one.
        for (int row = 0; row < 5; ++row) {
            const qreal y = 8 + row * 5;
            p.setPen(QPen(QColor(0, 0, 192), 2));
            p.drawLine(QPointF(9, y), QPointF(15, y));
            p.setPen(QPen(QColor(192, 0, 0), 2));
            p.drawLine(QPointF(17, y), QPointF(23, y));
        }
    });
}

QIcon askDelete()
{
    return drawn([](QPainter &p) {
        // The lid and its handle are drawn first, then the tapering bin with three red lines down
        // it.
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6, 4, 20, 4));
        p.drawRect(QRectF(13, 1.5, 6, 2.5));
        p.setBrush(QColor(230, 230, 230));
        QPainterPath bin;
        bin.moveTo(8, 9);
        bin.lineTo(24, 9);
        bin.lineTo(22, 30);
        bin.lineTo(10, 30);
        bin.closeSubpath();
        p.drawPath(bin);
        p.setPen(QPen(QColor(192, 0, 0), 2));
        for (qreal x : {12.5, 16.0, 19.5})
            p.drawLine(QPointF(x, 13), QPointF(x, 26));
    });
}

QIcon query()
{
    return drawn([](QPainter &p) {
        card(p, QColor(128, 0, 0));
        // The handle is drawn before the lens, so the translucent lens covers the handle's inner
        // end.
        p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 22), QPointF(29, 29));
        p.setBrush(QColor(255, 255, 255, 180));
        p.setPen(QPen(QColor(40, 40, 40), 2.5));
        p.drawEllipse(QRectF(12, 12, 12, 12));
    });
}

QIcon picture()
{
    return drawn([](QPainter &p) {
        // A framed sky is drawn, then a sun and green hills over it.
        p.setPen(QPen(QColor(90, 60, 20), 2));
        p.setBrush(QColor(150, 200, 255));
        p.drawRect(QRectF(2, 5, 28, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 0));
        p.drawEllipse(QRectF(20, 8, 6, 6));
        p.setBrush(QColor(40, 140, 40));
        p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(12, 13), QPointF(19, 21),
                                 QPointF(23, 17), QPointF(29, 26)}));
    });
}

QIcon batch()
{
    return drawn([](QPainter &p) {
        // Three cards of the query window's colour, the ones behind lighter.
        const QList<QPair<QPointF, QColor>> cards{{{0, 1}, QColor(200, 130, 130)},
                                                  {{3, 5}, QColor(170, 60, 60)},
                                                  {{6, 9}, QColor(128, 0, 0)}};
        // Each card is shifted by its offset, then scaled by 0.8. The front card's body, x 2 to 30
        // and y 6 to 26, ends up at x 7.6 to 30 and y 13.8 to 29.8, inside the canvas. The cards
        // are drawn back to front, so the darkest lies on top.
        for (const auto &[offset, colour] : cards) {
            p.save();
            p.translate(offset);
            p.scale(0.8, 0.8);
            card(p, colour);
            p.restore();
        }
    });
}

} // namespace qivaro::ui::icons
