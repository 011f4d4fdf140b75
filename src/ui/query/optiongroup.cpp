#include "ui/query/optiongroup.h"

#include <QKeyEvent>

namespace qivaro::ui {

namespace {
// The group's option nearest to from in the direction of an arrow key, among
// those that can be chosen; none at the end of the group.
QAbstractButton *neighbour(QButtonGroup *group, QAbstractButton *from, int key)
{
    const QPoint start = from->mapToGlobal(from->rect().center());
    QAbstractButton *nearest = nullptr;
    int nearestDistance = 0;
    for (QAbstractButton *option : group->buttons()) {
        if (option == from || !option->isEnabled() || option->isHidden())
            continue;
        const QPoint offset = option->mapToGlobal(option->rect().center()) - start;
        const bool ahead = (key == Qt::Key_Left && offset.x() < 0) || (key == Qt::Key_Right && offset.x() > 0)
            || (key == Qt::Key_Up && offset.y() < 0) || (key == Qt::Key_Down && offset.y() > 0);
        if (ahead && (!nearest || offset.manhattanLength() < nearestDistance)) {
            nearest = option;
            nearestDistance = offset.manhattanLength();
        }
    }
    return nearest;
}

// An arrow key moves the focus to the neighbouring option first and then
// chooses it, so that a handler of the choice that moves the focus on keeps
// the focus where it put it, as after a click. (Qt's own arrow keys choose
// first and move the focus after, taking it back from the handler.)
class ArrowKeys : public QObject {
public:
    explicit ArrowKeys(QButtonGroup *group) : QObject(group), m_group(group) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        auto *from = static_cast<QAbstractButton *>(watched);
        QAbstractButton *to = neighbour(m_group, from, key);
        if (!to)
            return false;
        to->setFocus(key == Qt::Key_Left || key == Qt::Key_Up ? Qt::BacktabFocusReason
                                                               : Qt::TabFocusReason);
        if (from->isChecked())
            to->click();
        return true;
    }

private:
    QButtonGroup *m_group;
};
} // namespace

QButtonGroup *makeOptionGroup(QObject *owner, std::initializer_list<QRadioButton *> options)
{
    auto *group = new QButtonGroup(owner);
    auto *arrowKeys = new ArrowKeys(group);
    for (QRadioButton *option : options) {
        group->addButton(option);
        option->installEventFilter(arrowKeys);
    }
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] {
        for (QAbstractButton *option : group->buttons()) {
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    });
    return group;
}

} // namespace qivaro::ui
