/*
 * Runs the server's command line: RunCli picks the command from the first argument and passes the
 * whole list on. Each command reads its arguments in a loop, leaving the store options to
 * TakeStoreArg, then checks the finished choice with CheckStoreChoice and opens the store through
 * OpenStore. Serve runs the server on a second thread while the calling thread waits for signals;
 * the other commands open the store for reading and print one JSON line per item. The commands
 * return 0 for success, 1 when the work fails and 2 for wrong arguments.
 */
#include "server/Cli.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "server/PgStore.h"
#include "server/Server.h"
#include "server/SqliteStore.h"

namespace server {

namespace {

constexpr const char* kUsage =
    "usage: tessavel-server serve --data DIR [STORE] [--listen HOST:PORT] [--port-file FILE] [--config "
    "FILE]\n"
    "                             [--tls-cert CERT.pem --tls-key KEY.pem] [--client-id ID]\n"
    "       tessavel-server events --data DIR [STORE] [--kind analytics|attribution|crashes] [--name NAME]\n"
    "                             [--last K]\n"
    "       tessavel-server accounts --data DIR [STORE]\n"
    "       tessavel-server docs --data DIR [STORE] --user USER_ID\n"
    "  STORE    --store sqlite (the default: DIR/events.sqlite) or\n"
    "           --store postgresql --database CONNINFO [--database-password-file FILE]\n"
    "           (CONNINFO in libpq's key=value form, never with a password; FILE holds it, mode 0600;\n"
    "           a database host off loopback needs sslmode=verify-full)\n"
    "  serve    answers the remote configuration and collects analytics, attribution and crash batches\n"
    "           (default --listen 127.0.0.1:8787; port 0 picks a free one and writes it to --port-file;\n"
    "           plain http only on a loopback address; --config FILE is copied into DIR on the first start\n"
    "           as the remote-config.json the operator edits); ends cleanly on SIGTERM or Ctrl+C, and at\n"
    "           once on a second one\n"
    "           (--client-id: the game's client id, the audience of the id tokens; default tessavel)\n"
    "  events   prints the stored records as JSON lines, oldest first\n"
    "  accounts prints the accounts as JSON lines (user id, name, display name, creation time)\n"
    "  docs     prints a player's cloud documents as JSON lines\n";

// Where the store is: the SQLite file in the data folder, or a PostgreSQL database.
struct StoreChoice {
    // Filled in argument by argument, so the fields may disagree until CheckStoreChoice has passed
    // them.
    bool postgres = false;
    std::string conninfo, passwordFile;
};

// Takes args[i] (and its value) when it names the store; `rc` is set to 2 for a wrong one.
bool TakeStoreArg(const std::vector<std::string>& args, size_t& i, StoreChoice& choice, std::ostream& err,
                  int& rc) {
    const std::string& a = args[i];
    if (a != "--store" && a != "--database" && a != "--database-password-file") return false;
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "tessavel-server: " << a << " needs a value\n" << kUsage;
        rc = 2;
        return true;
    }
    const std::string& v = args[++i];
    if (a == "--store") {
        if (v != "sqlite" && v != "postgresql") {
            err << "tessavel-server: --store needs sqlite or postgresql\n";
            rc = 2;
            return true;
        }
        choice.postgres = v == "postgresql";
    }
    if (a == "--database") choice.conninfo = v;
    if (a == "--database-password-file") choice.passwordFile = v;
    return true;
}

// 0 when the choice is whole; else 2, said on `err`.
int CheckStoreChoice(const StoreChoice& choice, std::ostream& err) {
    if (!choice.postgres && (!choice.conninfo.empty() || !choice.passwordFile.empty())) {
        err << "tessavel-server: --database and --database-password-file need --store postgresql\n";
        return 2;
    }
    if (choice.postgres && choice.conninfo.empty()) {
        err << "tessavel-server: --store postgresql needs --database CONNINFO\n";
        return 2;
    }
    if (choice.postgres) {
        if (std::string why = CheckConninfo(choice.conninfo); !why.empty()) {
            err << "tessavel-server: " << why << "\n";
            return 2;
        }
    }
    return 0;
}

// The chosen store; throws StoreError.
std::unique_ptr<Store> OpenStore(const StoreChoice& choice, const std::string& data, bool serve) {
    if (!choice.postgres) {
        if (serve) return nullptr;  // the server opens the file in its data folder
        return std::make_unique<SqliteStore>((std::filesystem::path(data) / Server::kStoreFile).string(),
                                             SqliteStore::Mode::Read);
    }
    PgOptions options;
    options.conninfo = choice.conninfo;
    if (!choice.passwordFile.empty()) options.password = ReadPasswordFile(choice.passwordFile);
    return std::make_unique<PgStore>(options, serve ? PgStore::Mode::Serve : PgStore::Mode::Read);
}

// How long `serve` waits, once stopped by a signal, for its loop to end.
constexpr std::chrono::seconds kStopGrace{8};

// The signals that end `serve`, held for the call so every thread of the server leaves them to it.
class HeldSignals {
public:
    HeldSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    // Restores the mask that was in force before, rather than just unblocking the two signals, so
    // a caller that already had them blocked keeps them so.
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    // The signal that came within `wait`, or 0.
    int Wait(std::chrono::milliseconds wait) const {
        // Splits the wait into whole seconds and nanoseconds: 1500 ms becomes 1 s and 500000000
        // ns.
        timespec t{static_cast<time_t>(wait.count() / 1000),
                   static_cast<long>(wait.count() % 1000) * 1000000L};
        // A timeout and an interrupted wait both give -1, which the next line turns into 0, so the
        // caller just sees that no signal came.
        int s = sigtimedwait(&set_, nullptr, &t);
        return s > 0 ? s : 0;
    }

private:
    sigset_t set_{}, previous_{};
};

// Returns after the server has ended, except when a second signal or an overlong stop ends the
// whole process from inside.
int Serve(const std::vector<std::string>& args, std::ostream& err) {
    ServerOptions options;
    StoreChoice choice;
    std::string listen;
    for (size_t i = 1; i < args.size(); ++i) {
        int rc = 0;
        if (TakeStoreArg(args, i, choice, err, rc)) {
            if (rc) return rc;
            continue;
        }
        const std::string& a = args[i];
        // Steps `i` on to the value it returns. An empty value counts as missing, so `--data ""`
        // is refused here.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        if (a == "--data" || a == "--listen" || a == "--port-file" || a == "--config" || a == "--tls-cert" ||
            a == "--tls-key" || a == "--client-id") {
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
        if (a == "--client-id") options.clientId = *v;
    }
    if (options.dataDir.empty()) {
        err << "tessavel-server: serve needs --data DIR\n" << kUsage;
        return 2;
    }
    // Without --listen the host and port keep the defaults of ServerOptions.
    if (!listen.empty() && !ParseListen(listen, &options.host, &options.port)) {
        err << "tessavel-server: --listen needs HOST:PORT (for example 127.0.0.1:8787)\n";
        return 2;
    }
    if (int rc = CheckStoreChoice(choice, err)) return rc;
    // Each line is flushed as it is written. The exits through std::_Exit below depend on that,
    // since they flush no streams.
    options.log = [&err](const std::string& line) { err << "tessavel-server: " << line << std::endl; };

    // Stands before the server so that threads started by it inherit the blocked mask. It is also
    // destroyed after the server, so the signals stay held while the server is taken down.
    HeldSignals signals;
    std::optional<Server> server;
    try {
        std::unique_ptr<Store> store;
        try {
            // Null for SQLite, in which case the server opens the file itself.
            store = OpenStore(choice, options.dataDir, true);
        } catch (const StoreError& e) {
            // Recast so that a store that cannot be opened and a server that cannot start share
            // one message path and the exit code 1.
            throw StartError(e.what());
        }
        server.emplace(options, std::move(store));
    } catch (const StartError& e) {
        err << "tessavel-server: " << e.what() << "\n";
        return 1;
    }
    // Set after `ok`, as the loop thread's last step. `ok` itself can be a plain bool because it
    // is read only after the join.
    std::atomic<bool> ended{false};
    bool ok = true;
    std::thread loop([&] {
        ok = server->Run();
        ended = true;
    });
    // The stop lets the requests under way finish (a client that sends nothing more holds its
    // worker up to the read timeout); a second signal, or the stop outliving its grace, ends the
    // process at once. The store is left as a crash would leave it, which it survives.
    std::optional<std::chrono::steady_clock::time_point> stopDeadline;
    // Wakes at once for a signal and otherwise every 100 ms, which is how it notices that the loop
    // has ended by itself or that the deadline has passed.
    while (!ended) {
        int s = signals.Wait(std::chrono::milliseconds(100));
        if ((s == SIGTERM || s == SIGINT) && !stopDeadline) {
            options.log(s == SIGTERM ? "stopping (SIGTERM)" : "stopping (SIGINT)");
            // A set deadline also marks that a stop is under way, which is what makes the next
            // signal count as the second one.
            stopDeadline = std::chrono::steady_clock::now() + kStopGrace;
            server->Stop();
        } else if (s == SIGTERM || s == SIGINT) {
            options.log("a second signal while stopping: ending at once");
            // 128 plus the signal number is the shell's convention for a process ended by a
            // signal: 143 for SIGTERM (15), 130 for SIGINT (2). No destructors run, so nothing
            // here waits for the loop thread.
            std::_Exit(128 + s);
        } else if (stopDeadline && std::chrono::steady_clock::now() > *stopDeadline) {
            options.log("the stop did not end in time: ending now");
            std::_Exit(1);
        }
    }
    // The join must come before the reset, because the loop thread is still using the server until
    // Run returns.
    loop.join();
    server.reset();
    if (!ok) {
        err << "tessavel-server: the server's loop failed\n";
        return 1;
    }
    return 0;
}

// Options left out keep Query's defaults. Nothing is opened until the whole command line has been
// checked.
int Events(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string data;
    Query query;
    StoreChoice choice;
    for (size_t i = 1; i < args.size(); ++i) {
        int rc = 0;
        if (TakeStoreArg(args, i, choice, err, rc)) {
            if (rc) return rc;
            continue;
        }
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
            // KindFromName gives nothing for an unknown name. Refusing it here keeps a misspelt
            // kind from being taken for a query without one.
            if (!query.kind) {
                err << "tessavel-server: --kind needs analytics, attribution or crashes\n";
                return 2;
            }
        }
        if (a == "--last") {
            size_t n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole text has to be digits: "10" passes, while "10x" stops short of the end,
            // "-1" and "+5" do not parse, and a number too large for size_t sets `ec`. Zero is
            // refused separately.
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
    if (int rc = CheckStoreChoice(choice, err)) return rc;
    try {
        const std::unique_ptr<Store> store = OpenStore(choice, data, false);
        for (const Record& record : store->Find(query)) out << RecordLine(record) << "\n";
        out.flush();
    } catch (const StoreError& e) {
        err << "tessavel-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// "2026-12-31T14:37:01.250Z" for milliseconds since 1970.
std::string UtcText(int64_t ms) {
    const time_t seconds = static_cast<time_t>(ms / 1000);
    tm parts{};
    gmtime_r(&seconds, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

// `accounts` and `docs`: what is stored of the players, never a password hash nor a session.
int Players(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool docs = args[0] == "docs";
    std::string data, user;
    StoreChoice choice;
    for (size_t i = 1; i < args.size(); ++i) {
        int rc = 0;
        if (TakeStoreArg(args, i, choice, err, rc)) {
            if (rc) return rc;
            continue;
        }
        const std::string& a = args[i];
        // With `accounts`, --user is an unknown argument and is reported as such, not ignored.
        const bool known = a == "--data" || (docs && a == "--user");
        if (!known || i + 1 >= args.size()) {
            err << "tessavel-server: " << (known ? a + " needs a value" : "unknown argument '" + a + "'")
                << "\n"
                << kUsage;
            return 2;
        }
        (a == "--data" ? data : user) = args[++i];
    }
    if (data.empty() || (docs && user.empty())) {
        err << "tessavel-server: " << args[0]
            << (docs ? " needs --data DIR and --user USER_ID\n" : " needs --data DIR\n") << kUsage;
        return 2;
    }
    if (int rc = CheckStoreChoice(choice, err)) return rc;
    try {
        const std::unique_ptr<Store> store = OpenStore(choice, data, false);
        if (docs) {
            for (const StoredDocument& doc : store->ListDocuments(user)) {
                nlohmann::ordered_json line;
                line["path"] = doc.path.Text();
                // The stored fields are JSON text. Parsing them first puts them into the line as a
                // nested object; assigned directly, they would be printed as one quoted string.
                line["fields"] = nlohmann::ordered_json::parse(doc.fields);
                line["updated"] = UtcText(doc.updated);
                out << line.dump() << "\n";
            }
        } else {
            for (const Account& account : store->ListAccounts()) {
                nlohmann::ordered_json line;
                line["user_id"] = account.userId;
                line["name"] = account.name;
                line["display_name"] = account.displayName;
                line["created"] = UtcText(account.created);
                out << line.dump() << "\n";
            }
        }
        out.flush();
    } catch (const StoreError& e) {
        err << "tessavel-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// `args` begins with the command, not the program's name. Help that was asked for goes to `out`
// with 0, while an empty command line is a mistake and gets the same text on `err` with 2.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "serve") return Serve(args, err);
    if (args[0] == "events") return Events(args, out, err);
    if (args[0] == "accounts" || args[0] == "docs") return Players(args, out, err);
    err << "tessavel-server: unknown command '" << args[0] << "'\n" << kUsage;
    return 2;
}

}  // namespace server
