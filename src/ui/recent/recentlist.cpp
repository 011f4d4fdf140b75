/*
 * Keeps two parallel ten-slot arrays, old numbers and new numbers. They fill from slot 1 and, once
 * full, scroll up by one pair so that the newest pair always sits in slot 10.
 */
#include "ui/recent/recentlist.h"

#include <algorithm>

namespace qivaro::ui {

void RecentList::reset()
{
    m_old.fill(EMPTY_SLOT);
    m_new.fill(EMPTY_SLOT);
}

void RecentList::add(const QString &oldNumber, const QString &newNumber)
{
    // Only the old-number list is searched for a free slot.
    auto free = std::find(m_old.begin(), m_old.end(), EMPTY_SLOT);
    if (free == m_old.end()) {
        std::shift_left(m_old.begin(), m_old.end(), 1);
        std::shift_left(m_new.begin(), m_new.end(), 1);
        free = m_old.end() - 1;
    }
    // The same index k is written in both arrays, so a pair always shares one row. For example,
    // with slots 1 to 3 filled, free is index 3 and the pair goes to slot 4.
    const auto k = free - m_old.begin();
    m_old[k] = QLatin1Char(' ') + oldNumber;
    m_new[k] = QLatin1Char(' ') + newNumber;
}

} // namespace qivaro::ui
