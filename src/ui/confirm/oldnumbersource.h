#pragma once
// What the confirmation dialog reads of the window that shows it: the old
// number as that window's entry box holds it at the moment it is read (when
// the dialog is shown, and again when the upgrade is confirmed).

#include <QString>

namespace qivaro::ui {

class OldNumberSource {
public:
    virtual QString oldNumber() const = 0;

protected:
    ~OldNumberSource() = default;
};

} // namespace qivaro::ui
