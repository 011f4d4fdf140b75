#pragma once
#include <QString>

namespace qivaro::rules {

// The texts a window derives from one number.
struct IdDetails {
    QString df;  // address, from the region lookup
    QString jy;  // birthday text
    QString sex; // "男" or "女"
    QString low; // check character alone
    QString id;  // the new 18-character number
};

} // namespace qivaro::rules
