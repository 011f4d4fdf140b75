#pragma once
// A fixed-size window of the program. It is centred on the screen when
// created, runs activated() each time it is shown, and can be shown modally
// for the whole program: showModal() returns once the window is hidden or
// destroyed.
//
// Why not QDialog: a QDialog gives Enter to a default button and Esc to
// reject(), which hides it without any handler of the program, while these
// windows give both keys no window-wide meaning and are left only by their own
// buttons; and the main window, which is no dialog, is a Form as well. So Form
// is a plain QWidget that makes itself application-modal and runs its own
// event loop until it is hidden.

#include "ui/kit/twips.h"

#include <QEventLoop>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qivaro::ui {

class Form : public QWidget {
    Q_OBJECT
public:
    enum class Frame {
        Main,       // single border, minimize and close buttons, in the task bar
        Dialog,     // fixed dialog border, close button only, not in the task bar
        Borderless  // no border and no title bar, not in the task bar
    };

    Form(const char *name, const QString &caption, QSize clientTwips, Frame frame,
         const QIcon &icon);
    ~Form() override;

    void showModal();
    // Shows the window, or brings it to the front when it is shown already.
    void showModeless();

protected:
    // Runs each time the window is shown; not when it merely gets the focus back.
    virtual void activated() {}

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QEventLoop *m_modalLoop = nullptr;
};

// The single instance of a window: created on first use, and created afresh
// after its close box destroyed it.
template <class W>
class FormSlot {
public:
    explicit FormSlot(std::function<W *()> make) : m_make(std::move(make)) {}
    ~FormSlot() { delete m_form.data(); }
    FormSlot(const FormSlot &) = delete;
    FormSlot &operator=(const FormSlot &) = delete;

    W &get()
    {
        if (!m_form)
            m_form = m_make();
        return *m_form;
    }
    // The window if it exists now, else nullptr.
    W *existing() const { return m_form.data(); }

private:
    std::function<W *()> m_make;
    QPointer<W> m_form;
};

// Gives control the keyboard focus and makes its window the active one. A
// step that moves the focus into another window uses this: where the window
// system does not activate a window by itself when another one hides, keys
// would otherwise go nowhere.
void giveFocus(QWidget *control);

// Calls onKey with each character typed into widget, before it is entered.
// The key is never swallowed.
void onCharacterTyped(QWidget *widget, std::function<void(QChar)> onKey);

// Calls onFocus each time widget receives the keyboard focus.
void onFocusIn(QWidget *widget, std::function<void()> onFocus);

} // namespace qivaro::ui
