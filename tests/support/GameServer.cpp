/*
 * Runs the server inside the test process, on a thread of its own, and waits up to a minute for
 * its loop to start. The server calls back into this object for its log lines and its clock, so
 * the object must outlive the server's thread. The log is shared between threads under a mutex,
 * and the time set by a test is atomic.
 */
#include "support/GameServer.h"

#include "server/PgStore.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace server::testing {

const char* BackendName(Backend backend) {
    return backend == Backend::Sqlite ? "Sqlite" : "Postgresql";
}

bool BackendReady(Backend backend, std::string* why) {
    return backend == Backend::Sqlite || TestPgCluster(why).has_value();
}

GameServer::GameServer(Backend backend, const std::string& config) : backend_(backend) {
    // Written before the server is built, so the file is there from its start.
    SetConfig(config);
    std::unique_ptr<Store> store;
    if (backend == Backend::Postgresql) {
        db_ = std::make_unique<PgDatabase>();
        store = std::make_unique<PgStore>(PgOptions{db_->conninfo(), db_->password()}, PgStore::Mode::Serve);
    }
    ServerOptions options;
    options.dataDir = dir_.path();
    options.port = 0;
    options.log = [this](const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    };
    options.clock = [this] { return Now(); };
    server_ = std::make_unique<Server>(options, std::move(store));
    thread_ = std::thread([this] { server_->Run(); });
    // Requests are taken as soon as the socket is bound; this only makes sure the loop runs, so a
    // test that fails at once still ends without waiting.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!server_->running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GameServer::~GameServer() {
    // Stop makes Run return, which the join needs. The server goes only after its thread has left
    // it.
    server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void GameServer::SetConfig(const std::string& config) {
    const std::string path = dir_ / Server::kConfigFile;
    if (config.empty()) {
        std::filesystem::remove(path);
        return;
    }
    // Written aside and renamed into place, so a reader finds the old text or the new, never half
    // a file.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << config;
        if (!out.flush()) throw std::runtime_error("GameServer: cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
}

int64_t GameServer::Now() const {
    // Zero means no time was set, so the system clock answers.
    if (const int64_t set = now_; set != 0) return set;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<std::string> GameServer::log() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

}  // namespace server::testing
