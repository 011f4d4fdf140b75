#pragma once
// Helpers for tests that drive the real windows.

#include "seamscripts.h"

#include "ui/kit/desktop.h"
#include "ui/kit/messagebox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Records every message box the program asks for and answers from a script
// (OK or No when the script has run out).
class MessageScript {
public:
    MessageScript()
    {
        qivaro::ui::setMessageHandlerForTesting([this](const qivaro::ui::MessageRequest &r) {
            shown.append(r);
            if (!answers.isEmpty())
                return answers.takeFirst();
            return r.buttons == qivaro::ui::MessageButtons::Ok ? qivaro::ui::MessageAnswer::Ok
                                                                : qivaro::ui::MessageAnswer::No;
        });
    }
    ~MessageScript() { qivaro::ui::setMessageHandlerForTesting({}); }

    QStringList texts() const
    {
        QStringList out;
        for (const auto &r : shown)
            out.append(r.text);
        return out;
    }

    QList<qivaro::ui::MessageRequest> shown;
    QList<qivaro::ui::MessageAnswer> answers;
};

// The desktop that opens the batch window's results.
using DesktopScript = PathScript<qivaro::ui::setDesktopForTesting>;

inline QWidget *visibleWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

// Runs action on the window named name once it is shown: from inside the
// modal loop that shows it. Gives up after five seconds.
inline void whenShown(const QString &name, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *window = visibleWindow(name);
        if (!window && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            action(window);
    });
    timer->start(5);
}

// The control of window named name; ends the test program when there is none.
template <class T>
T *child(QWidget *window, QAnyStringView name)
{
    T *found = window->findChild<T *>(name.toString());
    if (!found)
        qFatal("no control %s in %s", qPrintable(name.toString()), qPrintable(window->objectName()));
    return found;
}

// The control of window that has, or would get back, the keyboard focus.
inline QString focusName(QWidget *window)
{
    return window->focusWidget() ? window->focusWidget()->objectName() : QString();
}
