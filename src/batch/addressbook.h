#pragma once
// The addresses of region codes for batch work: the region code file read
// once into memory, the windows' lookup run over it, and each code's address
// remembered, since an address depends on nothing but the six-digit code.
// One book serves one thread; books made from the same bytes share them.

#include "rules/regiontableinmemory.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace qivaro::batch {

class AddressBook {
public:
    explicit AddressBook(const QByteArray &tableBytes);

    // The address of the region the first six characters of number (digits)
    // name, as the windows show it but without a space at its end.
    //   address(u"110105491231002") == "北京市 市辖区 朝阳区"
    QString address(QStringView number);

    // True when the table holds a record of exactly this code.
    bool holdsCode(QStringView sixDigits) const;

private:
    rules::RegionTableInMemory m_table;
    QSet<int> m_codes;
    QHash<int, QString> m_addresses;
};

} // namespace qivaro::batch
