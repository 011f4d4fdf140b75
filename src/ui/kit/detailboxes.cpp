#include "ui/kit/detailboxes.h"

#include "rules/idrules.h"
#include "rules/regionlookup.h"
#include "ui/kit/controls.h"

namespace qivaro::ui {

bool DetailBoxes::show(const QString &number, rules::IdDetails &fields) const
{
    fields.df.clear();
    const std::optional<QString> region = rules::lookupRegion(number);
    if (!region) {
        fields.jy.clear();
        fields.sex.clear();
        empty();
        return false;
    }
    fields.df = *region;
    address->setPlainText(fields.df);
    const rules::BirthFields birth = rules::birthFieldsOf(number);
    fields.jy = rules::birthdayText(birth.year, birth.month, birth.day);
    birthday->setText(fields.jy);
    sex->setText(rules::sexText(birth.sexDigit));
    // Dark red for 女, navy for 男.
    setTextColour(sex, rules::sexOf(birth.sexDigit) == rules::Sex::Female ? DarkRed : Navy);
    fields.sex = sex->text();
    return true;
}

void DetailBoxes::empty() const
{
    address->clear();
    birthday->clear();
    sex->clear();
}

} // namespace qivaro::ui
