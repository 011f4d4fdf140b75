#include "batch/temporaryfiles.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <unistd.h>

namespace qivaro::batch::temporaryfiles {

namespace {

enum SlotState : int { Free, Filling, Held };

// A fixed table, never allocated or freed, so that a signal handler may read
// it at any moment.
struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX]{};
};
std::array<Slot, Capacity> registered;

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

void removeAll()
{
    for (Slot &slot : registered) {
        if (slot.state.load() == Held)
            ::unlink(slot.path); // async-signal-safe
    }
}

void endBySignal(int signal)
{
    removeAll();
    // The default action ends the process by this signal once the handler
    // returns, so whoever waits for it sees how it ended.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void add(const QByteArray &path)
{
    if (path.size() >= PATH_MAX)
        return;
    for (Slot &slot : registered) {
        int free = Free;
        if (!slot.state.compare_exchange_strong(free, Filling))
            continue;
        std::memcpy(slot.path, path.constData(), size_t(path.size()) + 1);
        slot.state.store(Held);
        return;
    }
}

void remove(const QByteArray &path)
{
    for (Slot &slot : registered) {
        if (slot.state.load() == Held && path == slot.path) {
            slot.state.store(Free);
            return;
        }
    }
}

void removeOnAbnormalEnd()
{
    struct sigaction action {};
    action.sa_handler = endBySignal;
    sigemptyset(&action.sa_mask);
    for (int signal : EndingSignals)
        ::sigaction(signal, &action, nullptr);
    std::atexit(removeAll);
}

void restoreDefaultSignals()
{
    for (int signal : EndingSignals)
        std::signal(signal, SIG_DFL);
}

} // namespace qivaro::batch::temporaryfiles
