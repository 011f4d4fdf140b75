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
    const rules::Sex sexShown = rules::sexText(birth.sexDigit);
    sex->setText(sexShown.text);
    setTextColour(sex, sexShown.colour);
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
