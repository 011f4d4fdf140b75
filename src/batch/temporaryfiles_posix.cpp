#include "batch/temporaryfiles.h"

#include "batch/temporaryfilelist.h"

#include <QFile>

#include <array>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace qivaro::batch::temporaryfiles {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

void removeAll()
{
    // unlink is async-signal-safe, and removes a file that is still open.
    forEachRegistered([](const char *name, int) { ::unlink(name); });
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

QByteArray nativeName(const QString &path)
{
    QByteArray name = QFile::encodeName(path);
    name.append('\0');
    return name;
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
