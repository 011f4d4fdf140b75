/*
 * Fills the three boxes and the matching IdDetails fields together, so that what a caller records
 * matches what is shown. showNone clears both the boxes and the fields; empty clears only the
 * boxes.
 */
#include "ui/kit/detailboxes.h"

#include "rules/idrules.h"
#include "ui/kit/controls.h"

namespace qivaro::ui {

void DetailBoxes::show(const QString &regionAddress, const QString &number,
                       rules::IdDetails &fields) const
{
    fields.df = regionAddress;
    address->setPlainText(fields.df);
    const rules::BirthFields birth = rules::birthFieldsOf(number);
    fields.jy = rules::birthdayText(birth.year, birth.month, birth.day);
    birthday->setText(fields.jy);
    sex->setText(rules::sexText(birth.sexDigit));
    // Dark red for 女, navy for 男.
    setTextColour(sex, rules::sexOf(birth.sexDigit) == rules::Sex::Female ? DarkRed : Navy);
    // The field is read back from the box, so it holds exactly the text shown.
    fields.sex = sex->text();
}

void DetailBoxes::showNone(rules::IdDetails &fields) const
{
    fields.df.clear();
    fields.jy.clear();
    fields.sex.clear();
    empty();
}

void DetailBoxes::empty() const
{
    address->clear();
    birthday->clear();
    sex->clear();
}

} // namespace qivaro::ui
