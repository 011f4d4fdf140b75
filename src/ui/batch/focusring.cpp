/*
 * Draws a focus ring from a child layer that covers its window. The application's focus signal
 * picks the target, and event filters on the window and on the target keep the layer sized and the
 * ring repainted. paintEvent maps the target into window coordinates.
 */
#include "ui/batch/focusring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace qivaro::ui {

namespace {
constexpr int RingWidth = 2;
} // namespace

FocusRing::FocusRing(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    raise();
}

void FocusRing::follow(QWidget *focused)
{
    if (m_target)
        m_target->removeEventFilter(this);
    // Focus moving to another window, or to none, leaves no target, so nothing is drawn.
    m_target = focused && focused->window() == parentWidget() ? focused : nullptr;
    if (m_target)
        m_target->installEventFilter(this); // to follow it when the layout moves it
    update();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show
        || event->type() == QEvent::Hide)
        update();
    // Returning false lets the watched widgets still get every event.
    return false;
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!m_target || !m_target->isVisible())
        return;
    const QRect around(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), RingWidth));
    // Grown by a pixel on each side, the two-pixel pen lies just outside the control.
    painter.drawRoundedRect(QRectF(around).adjusted(-1, -1, 1, 1), 3, 3);
}

} // namespace qivaro::ui
