#include "batch/temporaryfiles.h"

#include "batch/temporaryfilelist.h"

#include <array>
#include <atomic>
#include <cstring>

namespace qivaro::batch::temporaryfiles {

namespace {

enum SlotState : int { Free, Filling, Held };

// Room for a name of 4,095 UTF-16 units, or as many bytes and more.
constexpr qsizetype NameBytes = 8192;

// A fixed table, never allocated or freed, so that a signal handler may read
// it at any moment.
struct Slot {
    std::atomic<int> state{Free};
    int descriptor = -1;
    qsizetype size = 0;
    alignas(wchar_t) char name[NameBytes]{};
};
std::array<Slot, Capacity> registered;

} // namespace

void add(const QString &path, int descriptor)
{
    const QByteArray name = nativeName(path);
    if (name.size() > NameBytes)
        return;
    for (Slot &slot : registered) {
        int free = Free;
        if (!slot.state.compare_exchange_strong(free, Filling))
            continue;
        std::memcpy(slot.name, name.constData(), size_t(name.size()));
        slot.size = name.size();
        slot.descriptor = descriptor;
        slot.state.store(Held);
        return;
    }
}

void remove(const QString &path)
{
    const QByteArray name = nativeName(path);
    for (Slot &slot : registered) {
        if (slot.state.load() == Held && slot.size == name.size()
            && std::memcmp(slot.name, name.constData(), size_t(name.size())) == 0) {
            slot.state.store(Free);
            return;
        }
    }
}

void forEachRegistered(void (*removeOne)(const char *name, int descriptor))
{
    for (Slot &slot : registered) {
        if (slot.state.load() == Held)
            removeOne(slot.name, slot.descriptor);
    }
}

} // namespace qivaro::batch::temporaryfiles
