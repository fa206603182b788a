// The stop signals and the exit deadline, each in a forked child: they end the process they are in.
// The child reports through a pipe where it stands, so the parent signals it at known moments.
#include "engine/core/StopSignals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int fromChild = -1;  // the child's reports, one byte each
};

// Forks a child that installs the stop signals (with `grace` seconds) and runs `body`, handing it
// the pipe's writing end; the child never returns into the test.
Child Spawn(double grace, const std::function<void(int)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        engine::stopsignals::Install(grace);
        body(fds[1]);
        _exit(99);  // the body is meant to end the process itself
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// The next report of the child, or 0 when none came within `limit`.
char NextReport(const Child& c, std::chrono::milliseconds limit) {
    pollfd p{c.fromChild, POLLIN, 0};
    if (poll(&p, 1, int(limit.count())) != 1) return 0;
    char b = 0;
    return read(c.fromChild, &b, 1) == 1 ? b : 0;
}

struct Ended {
    bool ended = false;
    int exitCode = -1;  // -1 when killed by a signal
    double seconds = 0;
};

// Waits up to `limit` for the child; kills it when it is still there.
Ended WaitFor(const Child& c, std::chrono::milliseconds limit) {
    const auto start = SteadyClock::now();
    Ended e;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(c.pid, &status, WNOHANG);
        if (r == c.pid) {
            e.ended = true;
            e.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (SteadyClock::now() - start > limit) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    e.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    close(c.fromChild);
    return e;
}

void Report(int fd, char what) {
    (void)!write(fd, &what, 1);
}

// A stuck quit: the child sees the request and then never ends by itself.
void SeeRequestThenHang(int fd) {
    Report(fd, 'r');
    while (!engine::stopsignals::requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Report(fd, engine::stopsignals::signalNumber() == SIGINT ? 'i' : 't');
    for (;;) pause();
}

TEST(StopSignalsTest, AFirstSignalAsksForAQuitAndASecondEndsAtOnce) {
    struct Case {
        int first, second;
        char seen;
        int exitCode;
    };
    const Case cases[] = {
        {SIGTERM, SIGTERM, 't', 128 + SIGTERM},
        {SIGINT, SIGTERM, 'i', 128 + SIGTERM},
        {SIGTERM, SIGINT, 't', 128 + SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("signals " + std::to_string(c.first) + " then " + std::to_string(c.second));
        // A long grace: only the second signal can end the child in time.
        Child child = Spawn(60, SeeRequestThenHang);
        ASSERT_GT(child.pid, 0);
        ASSERT_EQ(NextReport(child, std::chrono::seconds(10)), 'r');
        kill(child.pid, c.first);
        EXPECT_EQ(NextReport(child, std::chrono::seconds(10)), c.seen);
        kill(child.pid, c.second);
        Ended e = WaitFor(child, std::chrono::seconds(10));
        EXPECT_TRUE(e.ended);
        EXPECT_EQ(e.exitCode, c.exitCode);
    }
}

TEST(StopSignalsTest, AQuitThatDoesNotEndIsEndedAfterTheGrace) {
    Child child = Spawn(0.3, SeeRequestThenHang);
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(NextReport(child, std::chrono::seconds(10)), 'r');
    kill(child.pid, SIGTERM);
    ASSERT_EQ(NextReport(child, std::chrono::seconds(10)), 't');
    Ended e = WaitFor(child, std::chrono::seconds(10));
    EXPECT_TRUE(e.ended);
    EXPECT_EQ(e.exitCode, 128 + SIGTERM);
    // Not before the grace: the signal only asked.
    EXPECT_GE(e.seconds, 0.2);
}

TEST(StopSignalsTest, TheDeadlineEndsAProcessStuckInItsExit) {
    // exit() runs a handler that waits for ever, as a teardown waiting on a thread that no longer
    // runs does; the deadline armed before still ends the process, with its own code.
    Child child = Spawn(60, [](int fd) {
        engine::stopsignals::ArmExitDeadline(0.3, 42, "stuck\n");
        // The first deadline holds: a later one changes nothing.
        engine::stopsignals::ArmExitDeadline(0.01, 43, "later\n");
        Report(fd, 'a');
        std::atexit([] {
            for (;;) pause();
        });
        std::exit(0);
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(NextReport(child, std::chrono::seconds(10)), 'a');
    Ended e = WaitFor(child, std::chrono::seconds(10));
    EXPECT_TRUE(e.ended);
    EXPECT_EQ(e.exitCode, 42);
}

}  // namespace
