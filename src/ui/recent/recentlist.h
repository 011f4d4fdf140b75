#pragma once
// The ten most recent confirmed upgrades of the run, old number beside new.

#include <QString>
#include <array>

namespace qivaro::ui {

inline const QString EMPTY_SLOT = QStringLiteral("空纪录");

class RecentList {
public:
    static constexpr int Slots = 10;

    RecentList() { reset(); }

    // Every slot of both lists holds "空纪录".
    void reset();

    // Fills the first empty slot with " " + old and " " + new; when all ten are
    // full, drops the oldest pair and puts the new one in slot 10.
    void add(const QString &oldNumber, const QString &newNumber);

    // Slot k, counted from 1.
    const QString &recentOld(int k) const { return m_old.at(k - 1); }
    const QString &recentNew(int k) const { return m_new.at(k - 1); }

private:
    std::array<QString, Slots> m_old;
    std::array<QString, Slots> m_new;
};

} // namespace qivaro::ui
