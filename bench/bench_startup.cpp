// bench_startup RUNS PROGRAM...: starts each program (an absolute path) in
// turn, RUNS rounds over, in a new empty working folder. Each is a start-up
// benchmark program that prints "idle NS" (idleprobe.cpp) once its window is
// shown and idle, and ends. For each program: the median time from just
// before the process is spawned to that moment, and the median peak resident
// memory (getrusage of the ended child). One discarded round first warms the
// file caches.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
struct Sample {
    double milliseconds;
    double peakMiB;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Sample runOnce(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *argv[] = {const_cast<char *>(program), nullptr};
    const long long start = monotonicNs();
    pid_t child;
    if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::string::size_type at = text.find("idle ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "%s did not report being idle\n", program);
        std::exit(1);
    }
    const long long idle = std::atoll(text.c_str() + at + 5);
    return {double(idle - start) / 1e6, double(usage.ru_maxrss) / 1024.0};
}

std::string name(const char *program)
{
    return std::filesystem::path(program).filename().string();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup RUNS PROGRAM...\n");
        return 2;
    }
    char folder[] = "/tmp/qivaro-startup-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        return 2;
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    std::vector<std::vector<double>> times(static_cast<size_t>(programs));
    std::vector<std::vector<double>> memory(static_cast<size_t>(programs));
    for (int round = -1; round < runs; ++round) {
        for (int p = 0; p < programs; ++p) {
            const Sample sample = runOnce(argv[2 + p]);
            if (round < 0)
                continue;
            times[size_t(p)].push_back(sample.milliseconds);
            memory[size_t(p)].push_back(sample.peakMiB);
        }
    }
    for (int p = 0; p < programs; ++p) {
        const auto [fastest, slowest] = std::minmax_element(times[size_t(p)].begin(), times[size_t(p)].end());
        std::printf("%s: %d runs, start to idle median %.1f ms (min %.1f, max %.1f), "
                    "peak resident median %.1f MiB\n",
                    name(argv[2 + p]).c_str(), runs, median(times[size_t(p)]), *fastest, *slowest,
                    median(memory[size_t(p)]));
    }
    for (int p = 1; p < programs; ++p)
        std::printf("%s against %s: time %.2fx, peak resident %+.1f MiB\n", name(argv[2]).c_str(),
                    name(argv[2 + p]).c_str(), median(times[0]) / median(times[size_t(p)]),
                    median(memory[0]) - median(memory[size_t(p)]));
    std::filesystem::remove_all(folder);
    return 0;
}
