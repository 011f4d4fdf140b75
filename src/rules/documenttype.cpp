/*
 * Sorts an 18-character number into a document type by its region code or first character, and
 * cuts a foreign resident's fields out of it.
 */
#include "rules/documenttype.h"

namespace qivaro::rules {

DocumentType documentTypeOf(QStringView number)
{
    // Any other length, such as an old 15-digit number, is a resident card.
    if (number.size() != 18)
        return DocumentType::ResidentId;
    const QStringView region = number.first(6);
    if (region.front() == u'8') { // one test for the numbers of the mainland
        if (region == u"810000" || region == u"820000")
            return DocumentType::HongKongMacao;
        if (region == u"830000")
            return DocumentType::Taiwan;
    }
    if (number.front() == u'9')
        return DocumentType::ForeignResident;
    return DocumentType::ResidentId;
}

QString foreignIssuingProvince(QStringView number)
{
    // Characters 2-3 name the province: 932682… gives "32", padded to "320000".
    return number.sliced(1, 2).toString() + QStringLiteral("0000");
}

QStringView foreignNationalityCode(QStringView number)
{
    // Characters 4-6, as a view into number's own characters, so number must outlive it.
    return number.sliced(3, 3);
}

} // namespace qivaro::rules
