#include "batch/addressbook.h"

#include "rules/decimalvalue.h"
#include "rules/regionlookup.h"
#include "rules/regionrecord.h"

namespace qivaro::batch {

AddressBook::AddressBook(const QByteArray &tableBytes)
    : m_table(tableBytes)
{
    const int count = m_table.recordCount().value_or(0);
    for (int n = 1; n <= count; ++n)
        m_codes.insert(rules::regionRecordCode(m_table.records(n, 1).value_or(QByteArrayView())));
}

QString AddressBook::address(QStringView number)
{
    const QStringView code = number.first(qMin<qsizetype>(6, number.size()));
    const int key = rules::decimalValue(code);
    const auto known = m_addresses.constFind(key);
    if (known != m_addresses.cend())
        return *known;
    // A table in memory cannot fail to be read. The windows show some
    // addresses with a space after them ("香港特别行政区 "); a cell does not.
    QString found = rules::lookupRegion(code, m_table).value_or(QString());
    while (found.endsWith(u' '))
        found.chop(1);
    m_addresses.insert(key, found);
    return found;
}

bool AddressBook::holdsCode(QStringView sixDigits) const
{
    return sixDigits.size() == 6 && m_codes.contains(rules::decimalValue(sixDigits));
}

} // namespace qivaro::batch
