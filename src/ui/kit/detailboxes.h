#pragma once
// The address, birthday and sex boxes that the confirmation dialog and the
// query window fill from one number. The caller looks the region up; the
// boxes only show.

#include "rules/iddetails.h"

class QLineEdit;
class QPlainTextEdit;

namespace qivaro::ui {

struct DetailBoxes {
    QPlainTextEdit *address = nullptr;
    QLineEdit *birthday = nullptr;
    QLineEdit *sex = nullptr;

    // Shows the address looked up for number (15 or 18 characters), and the
    // birthday and sex the number holds, keeping them in fields (df, jy, sex).
    void show(const QString &regionAddress, const QString &number, rules::IdDetails &fields) const;

    // For a number whose region could not be looked up: empties the boxes and
    // those fields, so that a record never pairs the number with an earlier
    // number's details.
    void showNone(rules::IdDetails &fields) const;

    // Empties the boxes; the fields keep what they hold.
    void empty() const;
};

} // namespace qivaro::ui
