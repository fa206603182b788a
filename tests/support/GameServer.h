#pragma once
// The game-services server (src/server) run in-process for a test: on 127.0.0.1 at a free port,
// with a fresh temporary data folder, answering from its own threads until destroyed. Its lines go
// to an in-memory log the test can read, never to the console. Its store is the SQLite file in the
// data folder, or a fresh database of the run's PostgreSQL cluster (support/PgCluster.h).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Server.h"
#include "support/PgCluster.h"
#include "support/TempDir.h"

namespace server::testing {

enum class Backend { Sqlite, Postgresql };
const char* BackendName(Backend backend);
// Whether `backend` can run in this test run; false, with `why`, when it cannot.
bool BackendReady(Backend backend, std::string* why);

class GameServer {
public:
    // `config`: the operator's configuration file to start with; empty: none (GET /v1/config is 404).
    explicit GameServer(const std::string& config = {}) : GameServer(Backend::Sqlite, config) {}
    explicit GameServer(Backend backend, const std::string& config = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int port() const { return server_->port(); }
    // "http://127.0.0.1:<port>" followed by `path` (which starts with "/").
    std::string Url(const std::string& path = "") const { return server_->baseUrl() + path; }
    const std::string& dataDir() const { return dir_.path(); }
    // Replaces the operator's configuration file; empty text removes it.
    void SetConfig(const std::string& config);
    Store& store() { return server_->store(); }
    Backend backend() const { return backend_; }
    // The PostgreSQL backend's database; none for SQLite.
    const PgDatabase* database() const { return db_.get(); }
    // The accounts' clock (token lives, sign-in limits) set to `ms` since 1970, or moved on; until
    // set it is the system's.
    void SetNow(int64_t ms) { now_ = ms; }
    void Advance(int64_t ms) { now_ = Now() + ms; }
    int64_t Now() const;
    std::vector<std::string> log() const;

private:
    engine::testing::TempDir dir_{"tessavel-server-test"};
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
    std::atomic<int64_t> now_{0};
    Backend backend_;
    std::unique_ptr<PgDatabase> db_;
    std::unique_ptr<Server> server_;
    std::thread thread_;
};

}  // namespace server::testing
