/*
 * The constructor picks window flags for each frame kind, fixes the size from twips and centres
 * the window on the primary screen's available area. showModal runs a local event loop, which
 * hideEvent or the destructor ends. showEvent calls activated() for each show the program asks
 * for. EventHook attaches a handler for one event type to a widget without subclassing it.
 */
#include "ui/kit/form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace qivaro::ui {

namespace {
Qt::WindowFlags flagsFor(Form::Frame frame)
{
    switch (frame) {
    case Form::Frame::Main:
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    case Form::Frame::Dialog:
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Form::Frame::Borderless:
        return Qt::Tool | Qt::FramelessWindowHint;
    }
    // This is reached only when frame holds a value outside the three enumerators.
    return Qt::Window;
}

class EventHook : public QObject {
public:
    EventHook(QObject *target, QEvent::Type type, std::function<bool(QEvent *)> handle)
        : QObject(target), m_type(type), m_handle(std::move(handle))
    {
        // The hook is a child of target, so it is deleted along with the widget it watches.
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event is swallowed only when it has the watched type and the handler returns true.
        return event->type() == m_type && m_handle(event);
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent *)> m_handle;
};
} // namespace

Form::Form(const char *name, const QString &caption, QSize clientTwips, Frame frame,
           const QIcon &icon)
    : QWidget(nullptr, flagsFor(frame))
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowIcon(icon);
    // The close box destroys a secondary window; the program's own buttons only hide it.
    if (frame != Frame::Main)
        setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = twipsSize(clientTwips.width(), clientTwips.height());
    setFixedSize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

Form::~Form()
{
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    // The window can be destroyed while the loop runs, for example when its close box deletes it.
    // The guard lets members be touched afterwards only if the window still exists.
    QPointer<Form> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    showModeless();
    // An activated() that hides the window at once would leave no hide to quit the loop, so the
    // loop is skipped.
    if (self && isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self)
        m_modalLoop = nullptr;
}

void Form::showModeless()
{
    if (isVisible())
        raise();
    show();
    activateWindow();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, come from the window system, so
    // activated() runs only for shows the program requested.
    if (!event->spontaneous())
        activated();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide, such as minimizing, does not end the modal loop; only the program's own
    // hide does.
    if (!event->spontaneous() && m_modalLoop)
        m_modalLoop->quit();
}

void giveFocus(QWidget *control)
{
    control->activateWindow();
    control->setFocus();
}

void onCharacterTyped(QWidget *widget, std::function<void(QChar)> onKey)
{
    new EventHook(widget, QEvent::KeyPress, [onKey = std::move(onKey)](QEvent *event) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Keys such as Enter, Tab and the arrows carry empty or non-printable text, so only single
        // printable characters reach onKey. The false return lets the widget still receive every
        // key.
        if (text.size() == 1 && text.at(0).isPrint())
            onKey(text.at(0));
        return false;
    });
}

void onFocusIn(QWidget *widget, std::function<void()> onFocus)
{
    new EventHook(widget, QEvent::FocusIn, [onFocus = std::move(onFocus)](QEvent *) {
        onFocus();
        return false;
    });
}

} // namespace qivaro::ui
