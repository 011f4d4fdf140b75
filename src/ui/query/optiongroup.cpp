#include "ui/query/optiongroup.h"

namespace qivaro::ui {

QButtonGroup *makeOptionGroup(QObject *owner, std::initializer_list<QRadioButton *> options)
{
    auto *group = new QButtonGroup(owner);
    for (QRadioButton *option : options)
        group->addButton(option);
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] {
        for (QAbstractButton *option : group->buttons()) {
            const Qt::FocusPolicy policy = option->isChecked()
                ? Qt::StrongFocus
                : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus);
            option->setFocusPolicy(policy);
        }
    });
    return group;
}

} // namespace qivaro::ui
