#pragma once
// The address, birthday and sex boxes that the confirmation dialog and the
// query window fill from one number.

#include "rules/iddetails.h"

class QLineEdit;
class QPlainTextEdit;

namespace qivaro::ui {

struct DetailBoxes {
    QPlainTextEdit *address = nullptr;
    QLineEdit *birthday = nullptr;
    QLineEdit *sex = nullptr;

    // Looks up the region of number (15 or 18 characters) and shows its
    // address, birthday and sex, keeping them in fields (df, jy, sex). When
    // the region file cannot be read, the boxes and those fields are emptied
    // instead, so that a record never pairs number with an earlier number's
    // details; false then.
    bool show(const QString &number, rules::IdDetails &fields) const;

    // Empties the boxes; the fields keep what they hold.
    void empty() const;
};

} // namespace qivaro::ui
