#pragma once
// Option buttons that form one exclusive group and one tab stop: Tab enters
// the group at its selected option, and the arrow keys move within it,
// choosing the option they move to; the choice's handler may then move the
// focus on, as it does after a click.
// Options of the same parent form one group by themselves, but Qt then counts
// options in child frames as members when it moves the tab stop, which cuts
// those frames' options out of the tab order; an explicit group keeps each set
// to itself.

#include <QButtonGroup>
#include <QRadioButton>
#include <initializer_list>

namespace qivaro::ui {

QButtonGroup *makeOptionGroup(QObject *owner, std::initializer_list<QRadioButton *> options);

} // namespace qivaro::ui
