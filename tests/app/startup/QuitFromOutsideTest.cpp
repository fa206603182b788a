// The built game ended from outside: a stop signal in each state it can be in, a second signal
// while it quits, and the window's display going away (a private X server killed by its pid).
// Each run reports where it stands through a marker file its script writes, so the signal comes
// at a known moment; what the quit saved is checked by the next start on the same folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/StopSignals.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using QuitClock = std::chrono::steady_clock;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A child process: `args` run in `folder` with the environment changed by `env` (an empty value
// removes the variable), stdout and stderr into `log`. extraFd stays open in the child.
pid_t Launch(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             const std::string& folder, const std::string& log, int extraFd = -1) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        if (!env.contains(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (!value.empty()) envText.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (extraFd >= 0) fcntl(extraFd, F_SETFD, 0);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out);
    return pid;
}

struct QuitOutcome {
    bool ended = false;
    int code = -1;  // the exit status; -1 when ended by a signal
    double seconds = 0;
};

// Waits up to `limit` for the child; one still there is killed and counts as not ended.
QuitOutcome AwaitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto start = QuitClock::now();
    QuitOutcome e;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            e.ended = true;
            e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (QuitClock::now() - start > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    e.seconds = std::chrono::duration<double>(QuitClock::now() - start).count();
    return e;
}

// True once `path` exists, false when the child ended first or `limit` passed.
bool AwaitFile(const std::string& path, pid_t pid, std::chrono::seconds limit) {
    const auto end = QuitClock::now() + limit;
    while (QuitClock::now() < end) {
        if (fs::exists(path)) return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

const std::map<std::string, std::string> kHeadlessEnv = {{"SDL_VIDEODRIVER", "dummy"},
                                                         {"SDL_AUDIODRIVER", "dummy"}};

// The game on `data` with the script `lines`; the exit code, or -1 when it did not end in time.
int RunScript(const TempDir& dir, const std::string& name, const std::string& lines, const std::string& data,
              std::vector<std::string> extra = {}) {
    const std::string script = dir / (name + ".script");
    std::ofstream(script) << lines;
    std::vector<std::string> args = {TESSAVEL_EXE, "--script", script, "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_t pid = Launch(args, kHeadlessEnv, dir.path(), dir / (name + ".log"));
    QuitOutcome e = AwaitExit(pid, std::chrono::seconds(120));
    if (e.code != 0) ADD_FAILURE() << name << " ended " << e.code << ":\n" << ReadWhole(dir / (name + ".log"));
    return e.ended ? e.code : -1;
}

constexpr const char* kHome =
    "wait-until scene main 30\n"
    "wait-until panel HelpGameUIPanel 30\n"
    "wait-until not object Launch 10\n"
    "wait-until not panel IgnoreTouchPanel 10\n";
// A player who has won no level: the start goes straight into the first path level.
constexpr const char* kLevelOne =
    "wait-until panel GameUIPanel 3600\n"
    "wait-until not panel ActivityLoadingUIPanel 600\n";
constexpr const char* kSettingsSound = "UIRoot/SettingsUIPanel/AnimiNode/Card/ScrollView/Content/Sound/Switch";
// Holds the state for as long as a test takes: an hour of game time.
constexpr const char* kHold = "wait 200000\n";

struct SignalCase {
    const char* name;
    // The seed of the data folder ("" for a fresh one: the path seed's player count otherwise).
    const char* seed;
    std::string reach;   // the script lines up to the state, before the marker
    int signal;
    std::string check;  // the next start's lines that find what the quit saved ("" for none)
    const char* saved = "";  // a file of the data folder the quit leaves behind ("" for none)
};

std::ostream& operator<<(std::ostream& out, const SignalCase& c) {
    return out << c.name;
}

class StopSignalGameTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignalGameTest, EndsWithinSecondsWithItsSavesWritten) {
    const SignalCase& c = GetParam();
    TempDir dir("tessavel-quit-signal");
    const std::string data = dir / "data";
    if (*c.seed) {
        pid_t seed = Launch({TESSAVEL_SEED, data, c.seed}, kHeadlessEnv, dir.path(), dir / "seed.log");
        ASSERT_EQ(AwaitExit(seed, std::chrono::seconds(60)).code, 0) << ReadWhole(dir / "seed.log");
    }
    const std::string marker = dir / "ready.png";
    const std::string script = dir / "state.script";
    std::ofstream(script) << c.reach << "screenshot " << marker << "\n" << kHold;
    pid_t game = Launch({TESSAVEL_EXE, "--script", script, "--data-dir", data, "--no-debug"}, kHeadlessEnv,
                        dir.path(), dir / "game.log");
    ASSERT_TRUE(AwaitFile(marker, game, std::chrono::seconds(120))) << ReadWhole(dir / "game.log");
    kill(game, c.signal);
    QuitOutcome e = AwaitExit(game, std::chrono::seconds(10));
    const std::string log = ReadWhole(dir / "game.log");
    ASSERT_TRUE(e.ended) << "still running 10 s after the signal:\n" << log;
    EXPECT_EQ(e.code, 0) << log;
    EXPECT_LT(e.seconds, engine::stopsignals::kGraceSeconds);
    EXPECT_NE(log.find(c.signal == SIGINT ? "stopping (SIGINT)" : "stopping (SIGTERM)"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("did not end in time"), std::string::npos) << log;
    if (*c.saved) {
        EXPECT_TRUE(fs::exists(data + "/" + c.saved)) << c.saved;
    }
    if (!c.check.empty()) {
        EXPECT_EQ(RunScript(dir, "next", c.check, data, {"--no-debug"}), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, StopSignalGameTest,
    ::testing::Values(
        // While the start-up machine runs: the next start still finds a working game.
        SignalCase{"StartUp", "", "expect not scene main\n", SIGTERM, kHome},
        SignalCase{"Home", "", kHome, SIGINT, kHome},
        // A returning player's settings panel open with the sound just switched off: the next start
        // has it off.
        SignalCase{"Panel", "1",
                   std::string(kHome) + "tap @UIRoot/HelpGameUIPanel/HomeView/SettingButton\n"
                                        "wait-until panel SettingsUIPanel 5\nwait 30\ntap @" +
                       kSettingsSound + "\nexpect object " + kSettingsSound + "/Off\n",
                   SIGTERM,
                   std::string(kHome) + "tap @UIRoot/HelpGameUIPanel/HomeView/SettingButton\n"
                                        "wait-until panel SettingsUIPanel 5\nwait 30\nexpect object " +
                       kSettingsSound + "/Off\n"},
        // The first path level in play with pieces placed: its board is saved, and the next start
        // goes back into it.
        SignalCase{"Level", "0",
                   std::string(kLevelOne) + "wait-until panel SingleHandGuideUIPanel 5\nwait 60\n"
                                            "tap 540 960\nwait 60\nplace-pieces 9\nwait 30\n",
                   SIGTERM, kLevelOne, "Account/Tourist/0/Levels600001.bin"}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(StopSignalGameTest, ASecondSignalWhileQuittingEndsAtOnce) {
    TempDir dir("tessavel-quit-second");
    const std::string marker = dir / "ready.png";
    const std::string script = dir / "state.script";
    std::ofstream(script) << kHome << "screenshot " << marker << "\n" << kHold;
    pid_t game = Launch({TESSAVEL_EXE, "--script", script, "--data-dir", dir / "data"}, kHeadlessEnv,
                        dir.path(), dir / "game.log");
    ASSERT_TRUE(AwaitFile(marker, game, std::chrono::seconds(120))) << ReadWhole(dir / "game.log");
    // Both signals wait while the game is stopped and come one after the other when it goes on,
    // before its frame loop can see the first: the second finds a quit asked for already.
    kill(game, SIGSTOP);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, WUNTRACED), game);
    ASSERT_TRUE(WIFSTOPPED(status));
    kill(game, SIGTERM);
    kill(game, SIGINT);
    kill(game, SIGCONT);
    QuitOutcome e = AwaitExit(game, std::chrono::seconds(10));
    const std::string log = ReadWhole(dir / "game.log");
    ASSERT_TRUE(e.ended) << log;
    EXPECT_TRUE(e.code == 128 + SIGTERM || e.code == 128 + SIGINT) << e.code << "\n" << log;
    EXPECT_NE(log.find("a second stop signal came while quitting; ending at once"), std::string::npos) << log;
}

// The path of `program` on PATH, or nothing.
std::optional<std::string> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

TEST(LostDisplayTest, TheWindowedGameEndsWhenItsXServerGoes) {
    std::optional<std::string> xvfb = OnPath("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it): the lost display is not tried";
    TempDir dir("tessavel-lost-display");
    // The server picks a free display and writes its number into the pipe once it takes clients.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    pid_t server = Launch({*xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten",
                           "tcp"},
                          {}, dir.path(), dir / "xvfb.log", fds[1]);
    close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char buffer[32];
    while (poll(&p, 1, 20000) == 1) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        display.append(buffer, size_t(n));
        if (display.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    ASSERT_FALSE(display.empty()) << ReadWhole(dir / "xvfb.log");

    const std::string data = dir / "data";
    // The window's session libraries (its bus client) keep allocations the leak check reports on
    // any windowed run; they are not what is tried here.
    pid_t game = Launch({TESSAVEL_EXE, "--data-dir", data, "--screen", "540x960", "--no-debug"},
                        {{"DISPLAY", ":" + display},
                         {"SDL_VIDEODRIVER", "x11"},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"ASAN_OPTIONS", "detect_leaks=0"}},
                        dir.path(), dir / "game.log");
    // The player record is written once the start-up has loaded the game.
    const bool started =
        AwaitFile(data + "/Account/Tourist/0/UserData.bin", game, std::chrono::seconds(120));
    // Killed as a crash would end it: its lock and socket stay behind, so they go here.
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    std::error_code ignored;
    fs::remove("/tmp/.X" + display + "-lock", ignored);
    fs::remove("/tmp/.X11-unix/X" + display, ignored);
    ASSERT_TRUE(started) << ReadWhole(dir / "game.log");
    QuitOutcome e = AwaitExit(game, std::chrono::seconds(10));
    const std::string log = ReadWhole(dir / "game.log");
    ASSERT_TRUE(e.ended) << "still running 10 s after the display went:\n" << log;
    EXPECT_EQ(e.code, 5) << log;
    EXPECT_NE(log.find("the connection to the display was lost; quitting"), std::string::npos) << log;
    // Not Xlib's own end from inside a call, nor the deadline's.
    EXPECT_EQ(log.find("XIO:"), std::string::npos) << log;
    EXPECT_EQ(log.find("did not end in time"), std::string::npos) << log;
    // What the game wrote after the loss reached the save folder: the loss's own report.
    EXPECT_NE(ReadWhole(data + "/Analytics/crashes.jsonl").find("the connection to the display was lost"),
              std::string::npos);
}

}  // namespace
