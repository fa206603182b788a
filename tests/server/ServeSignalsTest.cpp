// `tessavel-server serve` ended by signals, as the built program: a stop lets a request under way
// finish, and a second signal ends the process at once even while a client holds a worker.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ServeClock = std::chrono::steady_clock;

std::string ServeLog(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits until `text` is in the file at `path`, up to `limit`.
bool AwaitText(const std::string& path, const std::string& text, std::chrono::seconds limit) {
    const auto end = ServeClock::now() + limit;
    while (ServeClock::now() < end) {
        if (ServeLog(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct ServeCase {
    const char* name;
    bool holdRequest;          // a client has sent half a request and waits
    std::vector<int> signals;  // sent in turn, each once the server has logged the stop
    int exitCode;
    double withinSeconds;  // after the last signal
};

TEST(ServeSignalsTest, EachStopEndsTheServerInTime) {
    const ServeCase cases[] = {
        {"idle, SIGTERM", false, {SIGTERM}, 0, 3},
        {"idle, SIGINT", false, {SIGINT}, 0, 3},
        // The stop alone would wait for the held worker's read timeout (5 s).
        {"held request, SIGTERM then SIGINT", true, {SIGTERM, SIGINT}, 128 + SIGINT, 1.5},
        {"held request, SIGINT then SIGTERM", true, {SIGINT, SIGTERM}, 128 + SIGTERM, 1.5},
    };
    for (const ServeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempDir dir("tessavel-serve-signals");
        const std::string portFile = dir / "port", log = dir / "serve.log";
        pid_t pid = fork();
        if (pid == 0) {
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDERR_FILENO);
            dup2(out, STDOUT_FILENO);
            execl(TESSAVEL_SERVER_EXE, TESSAVEL_SERVER_EXE, "serve", "--data", (dir / "data").c_str(), "--listen",
                  "127.0.0.1:0", "--port-file", portFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        const auto started = ServeClock::now();
        while (!fs::exists(portFile) && ServeClock::now() - started < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int port = 0;
        std::ifstream(portFile) >> port;
        ASSERT_GT(port, 0) << ServeLog(log);

        int client = -1;
        if (c.holdRequest) {
            client = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(uint16_t(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            const std::string half = "GET /v1/config HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            ASSERT_EQ(write(client, half.data(), half.size()), ssize_t(half.size()));
            // Taken by a worker, which now waits for the rest.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ServeClock::time_point last;
        for (size_t i = 0; i < c.signals.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(AwaitText(log, "stopping (", std::chrono::seconds(10))) << ServeLog(log);
            }
            last = ServeClock::now();
            kill(pid, c.signals[i]);
        }
        int status = 0;
        bool ended = false;
        while (ServeClock::now() - last < std::chrono::seconds(15)) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const double seconds = std::chrono::duration<double>(ServeClock::now() - last).count();
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        if (client >= 0) close(client);
        ASSERT_TRUE(ended) << ServeLog(log);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << ServeLog(log);
        EXPECT_LT(seconds, c.withinSeconds) << ServeLog(log);
        if (c.signals.size() > 1) {
            EXPECT_NE(ServeLog(log).find("a second signal while stopping: ending at once"), std::string::npos);
        }
    }
}

}  // namespace
