#include "server/Cli.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

#include "server/Server.h"
#include "server/SqliteStore.h"

namespace server {

namespace {

constexpr const char* kUsage =
    "usage: tessavel-server serve --data DIR [--listen HOST:PORT] [--port-file FILE] [--config FILE]\n"
    "                             [--tls-cert CERT.pem --tls-key KEY.pem]\n"
    "       tessavel-server events --data DIR [--kind analytics|attribution|crashes] [--name NAME] [--last "
    "K]\n"
    "  serve    answers the remote configuration and collects analytics, attribution and crash batches\n"
    "           (default --listen 127.0.0.1:8787; port 0 picks a free one and writes it to --port-file;\n"
    "           plain http only on a loopback address; --config FILE is copied into DIR on the first start\n"
    "           as the remote-config.json the operator edits); ends cleanly on SIGTERM or Ctrl+C\n"
    "  events   prints the stored records as JSON lines, oldest first\n";

// The signals that end `serve`, held for the call so every thread of the server leaves them to it.
class HeldSignals {
public:
    HeldSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    // The signal that came within `wait`, or 0.
    int Wait(std::chrono::milliseconds wait) const {
        timespec t{static_cast<time_t>(wait.count() / 1000),
                   static_cast<long>(wait.count() % 1000) * 1000000L};
        int s = sigtimedwait(&set_, nullptr, &t);
        return s > 0 ? s : 0;
    }

private:
    sigset_t set_{}, previous_{};
};

int Serve(const std::vector<std::string>& args, std::ostream& err) {
    ServerOptions options;
    std::string listen;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        if (a == "--data" || a == "--listen" || a == "--port-file" || a == "--config" || a == "--tls-cert" ||
            a == "--tls-key") {
            v = value();
            if (!v) {
                err << "tessavel-server: " << a << " needs a value\n" << kUsage;
                return 2;
            }
        } else {
            err << "tessavel-server: unknown argument '" << a << "'\n" << kUsage;
            return 2;
        }
        if (a == "--data") options.dataDir = *v;
        if (a == "--listen") listen = *v;
        if (a == "--port-file") options.portFile = *v;
        if (a == "--config") options.configSeed = *v;
        if (a == "--tls-cert") options.tlsCert = *v;
        if (a == "--tls-key") options.tlsKey = *v;
    }
    if (options.dataDir.empty()) {
        err << "tessavel-server: serve needs --data DIR\n" << kUsage;
        return 2;
    }
    if (!listen.empty() && !ParseListen(listen, &options.host, &options.port)) {
        err << "tessavel-server: --listen needs HOST:PORT (for example 127.0.0.1:8787)\n";
        return 2;
    }
    options.log = [&err](const std::string& line) { err << "tessavel-server: " << line << std::endl; };

    HeldSignals signals;
    std::optional<Server> server;
    try {
        server.emplace(options);
    } catch (const StartError& e) {
        err << "tessavel-server: " << e.what() << "\n";
        return 1;
    }
    std::atomic<bool> ended{false};
    bool ok = true;
    std::thread loop([&] {
        ok = server->Run();
        ended = true;
    });
    while (!ended) {
        int s = signals.Wait(std::chrono::milliseconds(200));
        if (s == SIGTERM || s == SIGINT) {
            options.log(s == SIGTERM ? "stopping (SIGTERM)" : "stopping (SIGINT)");
            server->Stop();
            break;
        }
    }
    loop.join();
    server.reset();
    if (!ok) {
        err << "tessavel-server: the server's loop failed\n";
        return 1;
    }
    return 0;
}

int Events(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string data;
    Query query;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size() || (a != "--data" && a != "--kind" && a != "--name" && a != "--last")) {
            err << "tessavel-server: "
                << (i + 1 >= args.size() && a.starts_with("--") ? a + " needs a value"
                                                                : "unknown argument '" + a + "'")
                << "\n"
                << kUsage;
            return 2;
        }
        const std::string& v = args[++i];
        if (a == "--data") data = v;
        if (a == "--name") query.name = v;
        if (a == "--kind") {
            query.kind = KindFromName(v);
            if (!query.kind) {
                err << "tessavel-server: --kind needs analytics, attribution or crashes\n";
                return 2;
            }
        }
        if (a == "--last") {
            size_t n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n == 0) {
                err << "tessavel-server: --last needs a count of 1 or more\n";
                return 2;
            }
            query.last = n;
        }
    }
    if (data.empty()) {
        err << "tessavel-server: events needs --data DIR\n" << kUsage;
        return 2;
    }
    try {
        SqliteStore store((std::filesystem::path(data) / Server::kStoreFile).string(),
                          SqliteStore::Mode::Read);
        for (const Record& record : store.Find(query)) out << RecordLine(record) << "\n";
        out.flush();
    } catch (const StoreError& e) {
        err << "tessavel-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "serve") return Serve(args, err);
    if (args[0] == "events") return Events(args, out, err);
    err << "tessavel-server: unknown command '" << args[0] << "'\n" << kUsage;
    return 2;
}

}  // namespace server
