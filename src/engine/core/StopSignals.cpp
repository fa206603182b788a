/*
 * Turns SIGINT and SIGTERM into a number the program can poll and a deadline that a detached
 * thread enforces with _exit. A first signal or ArmExitDeadline goes through Arm, which fills in
 * the deadline and wakes Watch by the semaphore. Handler, watcher and callers share only that
 * semaphore and atomics.
 */
#include "engine/core/StopSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace engine::stopsignals {

namespace {

// Plain static storage without destructors: the handlers and the watcher keep working while
// exit() tears the process down.
sem_t g_wake;
std::atomic<bool> g_installed{false};
std::atomic<int> g_signal{0};
std::atomic<int64_t> g_graceNs{0};
// 0: no deadline; 1: being set; 2: set (its fields below are written).
std::atomic<int> g_armed{0};
std::atomic<int64_t> g_deadlineNs{0};
std::atomic<int> g_exitCode{0};
std::atomic<const char*> g_why{nullptr};

static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<const char*>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

// Monotonic time, so a change of the wall clock neither shortens nor stretches the grace.
int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void WriteErr(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// Async-signal-safe.
void Arm(int64_t afterNs, int exitCode, const char* why) {
    int expected = 0;
    // Only the first caller gets from 0 to 1, so a later deadline cannot replace the one already
    // set.
    if (!g_armed.compare_exchange_strong(expected, 1)) return;
    g_deadlineNs = NowNs() + afterNs;
    g_exitCode = exitCode;
    g_why = why;
    // Stored after the fields: Watch reads them only once it sees 2, so it cannot act on a
    // half-written deadline.
    g_armed = 2;
    sem_post(&g_wake);
}

extern "C" void OnStopSignal(int sig) {
    // The interrupted code may be about to read errno, so the handler puts it back before
    // returning.
    const int savedErrno = errno;
    int expected = 0;
    if (g_signal.compare_exchange_strong(expected, sig)) {
        // The usual shell code for an end by signal: SIGINT (2) gives 130, SIGTERM (15) gives 143.
        Arm(g_graceNs.load(), 128 + sig,
            sig == SIGINT ? "the quit asked for by SIGINT did not end in time; ending now\n"
                          : "the quit asked for by SIGTERM did not end in time; ending now\n");
        errno = savedErrno;
        return;
    }
    WriteErr("a second stop signal came while quitting; ending at once\n");
    _exit(128 + sig);
}

void Watch() {
    // The stop signals go to the other threads: this one only waits.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    while (sem_wait(&g_wake) != 0) {
    }
    while (g_armed.load() != 2) {
    }
    for (;;) {
        // nanosleep can return early, so the time left is worked out again on each turn.
        const int64_t left = g_deadlineNs.load() - NowNs();
        if (left <= 0) break;
        timespec t{time_t(left / 1000000000), long(left % 1000000000)};
        nanosleep(&t, nullptr);
    }
    WriteErr(g_why.load());
    _exit(g_exitCode.load());
}

}  // namespace

void Install(double graceSeconds) {
    bool expected = false;
    if (!g_installed.compare_exchange_strong(expected, true)) return;
    g_graceNs = int64_t(graceSeconds * 1e9);
    // The semaphore must exist before the thread waits on it and before a handler can post it.
    sem_init(&g_wake, 0, 0);
    std::thread(&Watch).detach();
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A stop signal interrupts no system call of the game's: reads and waits go on.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool requested() {
    return g_signal.load() != 0;
}

int signalNumber() {
    return g_signal.load();
}

void ArmExitDeadline(double seconds, int exitCode, const char* why) {
    Arm(int64_t(seconds * 1e9), exitCode, why);
}

}  // namespace engine::stopsignals
