#pragma once
// A ring drawn around the control that has the keyboard focus, in the
// highlight colour, two pixels wide: the platform's own focus marks are
// faint, and a person working by keyboard must see at once where Tab went.
// A transparent layer over the whole window that lets every click through.

#include <QPointer>
#include <QWidget>

namespace qivaro::ui {

class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Covers window and follows the focus inside it.
    explicit FocusRing(QWidget *window);

    // The control the ring is drawn around; null while none in the window
    // has the focus.
    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *focused);

    QPointer<QWidget> m_target;
};

} // namespace qivaro::ui
