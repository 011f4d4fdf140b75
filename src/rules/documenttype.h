#pragma once
// What kind of document a number that passed the checks belongs to, and
// where a foreign permanent resident's number keeps its fields. The
// residence permits of Hong Kong and Macao residents (region 810000 or
// 820000) and of Taiwan residents (830000), and the foreign permanent
// resident's identity card (a 9 first: the issuing province, the
// nationality, the birth date, a sequence and the check character) share
// the resident identity card's 18-character form and check.
//   documentTypeOf(u"810000199001010018") == DocumentType::HongKongMacao
//   documentTypeOf(u"110105491231002") == DocumentType::ResidentId
//   foreignIssuingProvince(u"932682198501010017") == "320000"
//   foreignNationalityCode(u"932682198501010017") == u"682"

#include <QString>
#include <QStringView>

namespace qivaro::rules {

enum class DocumentType {
    None,             // no number, or one that failed
    ResidentId,       // 居民身份证; every 15-digit number
    HongKongMacao,    // 港澳居民居住证: 810000, 820000
    Taiwan,           // 台湾居民居住证: 830000
    ForeignResident,  // 外国人永久居留身份证: 9, province, nationality, birth date, sequence, check
};
constexpr int DocumentTypeCount = 5;

// The document a number that passed the checks belongs to.
DocumentType documentTypeOf(QStringView number);

// A foreign permanent resident's number: the region code of the province
// that issued it, and the three-digit code of the holder's nationality.
QString foreignIssuingProvince(QStringView number);
QStringView foreignNationalityCode(QStringView number);

} // namespace qivaro::rules
