/*
 * When started as root, runs the test program again as the user nobody and passes back that run's
 * exit code; also probes whether writing into a read-only folder is refused.
 */
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The exit code meaning the child never reached the tests, which tells the parent to run them
// itself as root.
constexpr int CannotRun = 127;
}

std::optional<int> runUnprivilegedWhenRoot(char *argv[])
{
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // Flushing first keeps output buffered before fork from being written by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // Groups are dropped before the user, because setgroups and setgid need root, which setuid
        // gives up.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(CannotRun);
        ::execv("/proc/self/exe", argv);
        ::_exit(CannotRun); // nobody may not reach the program where it lies
    }
    int status = 0;
    // Retries waitpid when a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotRun) {
        std::fprintf(stderr, "cannot run as the user nobody from here; running as root\n");
        return std::nullopt;
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "the run as the user nobody ended by signal %d\n", WTERMSIG(status));
        return 1;
    }
    return WEXITSTATUS(status);
}

bool permissionsAreEnforced(QString *why)
{
    QTemporaryDir probe;
    const QByteArray folder = QFile::encodeName(probe.path());
    if (!probe.isValid() || ::chmod(folder.constData(), 0555) != 0) {
        *why = QStringLiteral("cannot make a read-only folder to probe");
        return false;
    }
    const QByteArray file = folder + "/probe";
    // Creating a file succeeds only where the 0555 mode is not enforced; the folder gets write
    // permission back at once so it can be removed.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0644);
    ::chmod(folder.constData(), 0755);
    if (fd < 0)
        return true;
    ::close(fd);
    *why = ::geteuid() == 0
        ? QStringLiteral("running as root, where permissions stop no write, and the user nobody "
                         "cannot run this test from here")
        : QStringLiteral("this file system lets a read-only folder be written");
    return false;
}
