#pragma once
// The game-services server over HTTP: the remote configuration and the analytics, attribution and
// crash collectors, on cpp-httplib. Plain http is served only on a loopback address; anywhere
// else it needs a TLS certificate and key, or it refuses to start.
//
//   GET  /v1/config       the operator's configuration (ETag, 304), 404 when none is set
//   POST /v1/events       an analytics batch
//   POST /v1/attribution  an attribution batch
//   POST /v1/crashes      a crash batch
// and the accounts and cloud documents of server/Accounts.h.
// A batch answers 200 {"stored": n} (n = 0 and "duplicate": true for a batch already stored), or
// 400/413 {"error": reason}. Bodies are never logged.
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "server/Accounts.h"
#include "server/RemoteConfig.h"
#include "server/Store.h"

namespace httplib {
class Server;
}

namespace server {

// The server cannot start; the message says why and what to do.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerOptions {
    std::string dataDir;
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port
    // Written with the port once listening, removed at a clean end.
    std::string portFile;
    // The generated configuration, copied into the data folder on the first start.
    std::string configSeed;
    std::string tlsCert, tlsKey;
    // Where the server's own lines go (never a client's data); standard error when unset.
    std::function<void(const std::string&)> log;
    // The game's client id, the audience of the id tokens the server signs.
    std::string clientId = "tessavel";
    // Milliseconds since 1970 for the accounts (token lives, sign-in limits); the system's when unset.
    std::function<int64_t()> clock;
};

// "HOST:PORT" or "[V6]:PORT" into `host` and `port` (0 to 65535); false when it is neither.
bool ParseListen(std::string_view text, std::string* host, int* port);
// 127.0.0.0/8, ::1 and localhost.
bool IsLoopbackHost(std::string_view host);

class Server {
public:
    static constexpr const char* kStoreFile = "events.sqlite";
    static constexpr const char* kConfigFile = "remote-config.json";

    // Opens the store (the SQLite one in the data folder unless `store` is given) and the
    // configuration, and binds. Throws StartError.
    explicit Server(ServerOptions options, std::unique_ptr<Store> store = nullptr);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Answers requests until Stop (from any thread, also before Run). False when the loop failed.
    bool Run();
    void Stop();
    // Whether Run's loop has started (Stop before then is kept and ends it at once).
    bool running() const;

    int port() const { return port_; }
    // "http://HOST:PORT" (or https).
    std::string baseUrl() const;
    Store& store() { return *store_; }
    RemoteConfig& config() { return *config_; }

private:
    void Routes();
    void Log(const std::string& line) const;

    ServerOptions options_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<RemoteConfig> config_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<httplib::Server> http_;
    bool tls_ = false;
    int port_ = 0;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> runStarted_{false};
    std::atomic<bool> runEnded_{false};
};

}  // namespace server
