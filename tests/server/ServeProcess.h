#pragma once
// The built `tessavel-server serve` as a process of its own, for the cases that need several
// servers: on 127.0.0.1 at a free port (read from its port file), its lines in DIR/serve.log,
// stopped with SIGTERM and waited for when the object goes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace server::testing {

class ServeProcess {
public:
    ServeProcess(const std::string& dir, const std::vector<std::string>& storeArgs) : dir_(dir) {
        std::vector<std::string> argv = {TESSAVEL_SERVER_EXE, "serve",       "--data",      dir,
                                         "--listen",          "127.0.0.1:0", "--port-file", dir + "/port"};
        argv.insert(argv.end(), storeArgs.begin(), storeArgs.end());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, (dir + ".log").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServeProcess() { Stop(); }
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    // Waits until the server listens; false when it ended first or took longer than a minute.
    bool Listening() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end && pid_ > 0) {
            std::ifstream in(dir_ + "/port");
            if (in >> port_ && port_ > 0) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Ends it (SIGTERM) and waits; its exit code.
    int Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
        }
        return exitCode_;
    }
    int port() const { return port_; }
    std::string Log() const {
        std::ifstream in(dir_ + ".log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    int exitCode_ = -1;
};

}  // namespace server::testing
