/*
 * Starts the HTTP server in one constructor: it checks the options, opens or adopts a store, loads
 * the configuration, builds the account service, registers the handlers and binds the port, in
 * that order, because later steps use what earlier ones made. Run then blocks in httplib's loop,
 * where a handler turns a request into a call on the configuration, the store or the accounts and
 * answers in JSON. Run and Stop meet only through three atomic flags, so Stop may come from
 * another thread or before Run.
 */
#include "server/Server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/SqliteStore.h"

namespace server {

namespace fs = std::filesystem;

namespace {

// Going through the JSON library escapes quotes and control characters in `reason`, so text taken
// from a parse error cannot break the body.
std::string ErrorBody(const std::string& reason) {
    return nlohmann::json{{"error", reason}}.dump();
}

// Wall-clock time used to stamp collector batches. The accounts get options_.clock instead, so
// setting that clock does not move these stamps.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Replaces `path` with `bytes` through a temporary file, so a reader never sees half of it.
void WriteAtomic(const fs::path& path, const std::string& bytes, const char* what) {
    fs::path temp = path;
    // The temporary file sits beside its target, so the rename stays within one file system and
    // replaces the old file in one step.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here lets a full disk show in the stream state tested next; an error met only
        // while the stream is destroyed would be lost.
        out.flush();
        if (!out) throw StartError(std::string("cannot write the ") + what + " " + temp.string());
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw StartError(std::string("cannot write the ") + what + " " + path.string());
    }
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    // 127.0.0.0/8 as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    size_t i = 0;
    while (i <= host.size()) {
        size_t dot = host.find('.', i);
        if (dot == std::string_view::npos) dot = host.size();
        std::string_view part = host.substr(i, dot - i);
        // Three digits at most also keep `value` below 1000, so the sum cannot overflow.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        i = dot + 1;
    }
    // Short forms such as "127.1" reach this line with two parts and are refused.
    return parts == 4;
}

// `*port` is written only on success, but `*host` may already have changed when false is returned.
bool ParseListen(std::string_view text, std::string* host, int* port) {
    size_t colon;
    if (text.starts_with("[")) {
        size_t close = text.find(']');
        // The bounds test comes before the read of text[close + 1]. For "[::1]:8787" close is 4,
        // text[5] is the colon and the host becomes "::1".
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        *host = std::string(text.substr(1, close - 1));
        colon = close + 1;
    } else {
        colon = text.rfind(':');
        // A second colon without brackets, as in "::1:80", leaves it unclear where the address
        // ends, so it is refused.
        if (colon == std::string_view::npos || text.substr(0, colon).find(':') != std::string_view::npos)
            return false;
        *host = std::string(text.substr(0, colon));
    }
    std::string_view digits = text.substr(colon + 1);
    // At most five digits means at most 99999, which fits an int; the range check below then cuts
    // it to 65535.
    if (host->empty() || digits.empty() || digits.size() > 5) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return false;
    *port = value;
    return true;
}

// A throw from this body skips ~Server; the members built so far release what they hold.
Server::Server(ServerOptions options, std::unique_ptr<Store> store)
    : options_(std::move(options)), store_(std::move(store)) {
    if (options_.dataDir.empty()) throw StartError("no data folder given (--data DIR)");
    // True when exactly one of the two paths is given.
    if (options_.tlsCert.empty() != options_.tlsKey.empty())
        throw StartError("TLS needs both a certificate and a key (--tls-cert C --tls-key K)");
    tls_ = !options_.tlsCert.empty();
    if (!tls_ && !IsLoopbackHost(options_.host))
        throw StartError("refusing plain http on " + options_.host +
                         ": off a loopback address the server needs --tls-cert C --tls-key K");

    const fs::path data(options_.dataDir);
    std::error_code ec;
    fs::create_directories(data, ec);
    // The folder itself is tested, not the result of create_directories, which is also false for a
    // folder that already exists.
    if (!fs::is_directory(data, ec)) throw StartError("cannot make the data folder " + options_.dataDir);
    const fs::path storePath = data / kStoreFile;
    const fs::path configPath = data / kConfigFile;
    // This must be worked out before the store is opened, since SqliteStore creates its file.
    // Either file counts as an earlier start, so deleting only the configuration does not bring
    // the seed back.
    const bool firstStart = !fs::exists(storePath, ec) && !fs::exists(configPath, ec);

    if (!store_) {
        try {
            store_ = std::make_unique<SqliteStore>(storePath.string(), SqliteStore::Mode::Serve);
        } catch (const StoreError& e) {
            throw StartError(e.what());
        }
    }

    if (firstStart && !options_.configSeed.empty()) {
        std::ifstream in(options_.configSeed, std::ios::binary);
        if (!in) throw StartError("cannot read the configuration " + options_.configSeed);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        // An oversized file skips Normalize and leaves `error` empty, which is how the message
        // below knows to say "too large".
        if (text.size() > RemoteConfig::kMaxFileBytes || !RemoteConfig::Normalize(text, &error))
            throw StartError(options_.configSeed +
                             " is not a configuration: " + (error.empty() ? "too large" : error));
        WriteAtomic(configPath, text, "configuration");
    }
    config_ =
        std::make_unique<RemoteConfig>(configPath.string(), [this](const std::string& line) { Log(line); });
    if (std::string problem = config_->Problem(); !problem.empty())
        throw StartError(problem + " (fix or remove it)");
    try {
        accounts_ = std::make_unique<AccountService>(
            *store_, AccountOptions{options_.clientId, options_.clock,
                                    [this](const std::string& line) { Log(line); }});
    } catch (const StoreError& e) {
        throw StartError(e.what());
    }

    if (tls_) {
        http_ = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
        if (!http_->is_valid())
            throw StartError("cannot load the TLS certificate " + options_.tlsCert + " and key " +
                             options_.tlsKey);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    Routes();
    // The name could resolve to the IPv6 loopback first; the fixed address makes the bound family
    // predictable. baseUrl still shows "localhost".
    const std::string bindHost = options_.host == "localhost" ? "127.0.0.1" : options_.host;
    // Both ways of binding report failure as -1, so a single test below covers them.
    port_ = options_.port == 0 ? http_->bind_to_any_port(bindHost)
                               : (http_->bind_to_port(bindHost, options_.port) ? options_.port : -1);
    if (port_ <= 0)
        throw StartError("cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                         " (is another server there?)");
    // The socket listens from here on: connections wait for the loop.
    if (!options_.portFile.empty()) WriteAtomic(options_.portFile, std::to_string(port_) + "\n", "port file");
    Log("listening on " + baseUrl() + ", data in " + options_.dataDir);
}

Server::~Server() {
    Stop();
    if (!options_.portFile.empty()) {
        std::error_code ec;
        fs::remove(options_.portFile, ec);
    }
}

std::string Server::baseUrl() const {
    const bool v6 = options_.host.find(':') != std::string::npos;
    return std::string(tls_ ? "https://" : "http://") + (v6 ? "[" + options_.host + "]" : options_.host) +
           ":" + std::to_string(port_);
}

void Server::Log(const std::string& line) const {
    if (options_.log)
        options_.log(line);
    else
        std::cerr << "tessavel-server: " << line << std::endl;
}

// runStarted_ is set before stopRequested_ is read, while Stop writes and reads them the other way
// round. At least one side therefore sees the other, and a Stop that races with the start is not
// lost.
bool Server::Run() {
    runStarted_ = true;
    bool ok = true;
    if (!stopRequested_) ok = http_->listen_after_bind();
    // Set also when the loop was skipped or failed, because Stop waits on this flag and would
    // otherwise spin forever.
    runEnded_ = true;
    return ok;
}

void Server::Stop() {
    stopRequested_ = true;
    if (!runStarted_) return;  // Run will see the request and not start its loop
    // httplib's stop does nothing before its loop runs; the loop starts moments after Run begins.
    while (!runEnded_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

bool Server::running() const {
    return http_->is_running();
}

void Server::Routes() {
    auto& http = *http_;
    // A commit may carry several documents; the collectors keep their own smaller cap.
    http.set_payload_max_length(std::max(kMaxBodyBytes, kMaxCommitBytes));
    http.set_keep_alive_timeout(2);
    // Answers leave at once, not after the client's delayed acknowledgement of the headers.
    http.set_tcp_nodelay(true);
    // Only the method, path and status are logged, which keeps bodies out of the log.
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        Log(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this for error statuses set by a route, so a body the route wrote has
        // to be kept.
        if (!res.body.empty()) return;
        if (res.status == 413)
            res.set_content(ErrorBody("body larger than " +
                                      std::to_string(std::max(kMaxBodyBytes, kMaxCommitBytes)) + " bytes"),
                            "application/json");
        else if (res.status == 404)
            res.set_content(ErrorBody("no such resource"), "application/json");
        else
            res.set_content(ErrorBody("HTTP " + std::to_string(res.status)), "application/json");
    });
    // The exception's text goes neither to the client nor to the log.
    http.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Log("a request failed inside the server");
        res.status = 500;
        res.set_content(ErrorBody("internal error"), "application/json");
    });

    http.Get("/v1/config", [this](const httplib::Request& req, httplib::Response& res) {
        RemoteConfig::Answer answer = config_->Get(req.get_header_value("If-None-Match"));
        res.status = answer.status;
        if (answer.status == 404) {
            res.set_content(ErrorBody("no remote configuration is set"), "application/json");
            return;
        }
        res.set_header("ETag", answer.etag);
        // "no-cache" lets a client keep its copy but makes it ask again before use; the ETag it
        // sends back is what can earn a 304 without a body.
        res.set_header("Cache-Control", "no-cache");
        if (answer.status == 200) res.set_content(answer.body, "application/json");
    });

    // Builds one handler per kind. `kind` is captured by value because the handler outlives this
    // call.
    auto collector = [this](Kind kind) {
        return [this, kind](const httplib::Request& req, httplib::Response& res) {
            ParseResult parsed = ParseBatch(kind, req.body);
            if (!parsed.batch) {
                res.status = parsed.status;
                res.set_content(ErrorBody(parsed.reason), "application/json");
                return;
            }
            try {
                AddResult added = store_->Add(*parsed.batch, NowMs());
                nlohmann::json answer{{"stored", added.stored}};
                // A repeated batch still gets a 200, so a client that lost the first answer can
                // resend it and stop there.
                if (added.duplicate) answer["duplicate"] = true;
                res.set_content(answer.dump(), "application/json");
            } catch (const StoreError& e) {
                Log(std::string("cannot store a batch: ") + e.what());
                // A StoreBusy is answered 503, inviting a retry, and other store errors 500. The
                // detailed cause goes only to the log.
                const bool busy = dynamic_cast<const StoreBusy*>(&e) != nullptr;
                res.status = busy ? 503 : 500;
                res.set_content(ErrorBody(busy ? "the store is busy: try again" : "cannot store the batch"),
                                "application/json");
            }
        };
    };
    http.Post("/v1/events", collector(Kind::Analytics));
    http.Post("/v1/attribution", collector(Kind::Attribution));
    http.Post("/v1/crashes", collector(Kind::Crashes));

    accounts_->AddRoutes(http);
}

}  // namespace server
