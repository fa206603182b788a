/*
 * Keeps event batches, accounts, sessions, sign-in attempts and cloud documents in PostgreSQL
 * through libpq. The constructor opens one connection, refuses a superuser role, migrates the
 * schema or only checks its version, and pools the connection. The data methods hand a lambda to
 * Run, which borrows or opens a connection, wraps the lambda in a transaction unless told not to,
 * and turns the internal Failure and Lost into StoreError or StoreBusy. Run may call a lambda more
 * than once, so captured results must be set anew on each call. Threads share the pool under
 * poolMutex_.
 */
#include "server/PgStore.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "server/Crypto.h"
#include "server/Server.h"

namespace server {

namespace {

// Advisory lock classes of this server (the first of pg_advisory_xact_lock's two keys).
constexpr int kMigrationLock = 0x7e55a001;
// Used with hashtext of the attempt key as the second key. Two attempt keys with the same hash
// share a lock, which only makes them wait for each other.
constexpr int kAttemptLock = 0x7e55a002;

// Migration n brings a database from schema n to n + 1; schema_migrations lists those applied.
std::string MigrationSql(int from) {
    // Step 0 makes the event tables; any other value gets the account tables below. A further
    // schema version needs a branch of its own here as well as a higher kSchemaVersion. The text
    // holds several statements, so it has to go through Plain: a prepared statement can hold only
    // one.
    if (from == 0)
        return "CREATE TABLE batches ("
               "  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
               "  kind text NOT NULL,"
               "  batch_id text NOT NULL,"
               "  app text NOT NULL,"
               "  user_id text NOT NULL,"
               "  session_id text NOT NULL,"
               "  received_ms bigint NOT NULL,"
               "  UNIQUE (kind, batch_id));"
               "CREATE TABLE events ("
               "  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
               "  batch bigint NOT NULL REFERENCES batches(id),"
               "  name text NOT NULL,"
               "  time_ms bigint NOT NULL,"
               "  params text NOT NULL,"
               "  message text NOT NULL,"
               "  stack text NOT NULL,"
               "  fatal boolean NOT NULL);"
               "CREATE INDEX events_by_name ON events(name);";
    // Accounts, their sessions and their cloud documents. A document's body is the JSON text as
    // the handler wrote it (text, not jsonb, which would reorder its keys).
    std::string sql =
        "CREATE TABLE accounts ("
        "  seq bigint GENERATED ALWAYS AS IDENTITY UNIQUE,"
        "  user_id text PRIMARY KEY,"
        "  name text NOT NULL UNIQUE,"
        "  display_name text NOT NULL,"
        "  password_hash text NOT NULL,"
        "  created_ms bigint NOT NULL);"
        "CREATE TABLE sessions ("
        "  token_hash text PRIMARY KEY,"
        "  user_id text NOT NULL REFERENCES accounts(user_id),"
        "  created_ms bigint NOT NULL);"
        "CREATE INDEX sessions_by_user ON sessions(user_id);"
        "CREATE TABLE used_tokens (token_id text PRIMARY KEY, expires_ms bigint NOT NULL);"
        "CREATE TABLE signin_attempts (attempt_key text NOT NULL, at_ms bigint NOT NULL);"
        "CREATE INDEX signin_attempts_by_key ON signin_attempts(attempt_key, at_ms);"
        "CREATE TABLE server_keys (name text PRIMARY KEY, value bytea NOT NULL);"
        "CREATE TABLE documents ("
        "  uid text NOT NULL REFERENCES accounts(user_id),"
        "  name text NOT NULL,"
        "  body text NOT NULL,"
        "  updated bigint NOT NULL,"
        "  PRIMARY KEY (uid, name)) PARTITION BY HASH (uid);";
    // Every remainder from 0 to the modulus less 1 needs a partition, or rows whose uid hashes to
    // a missing one could not be inserted. The count is fixed when this step runs, so changing the
    // constant later does not alter a database already migrated.
    for (int i = 0; i < PgStore::kDocumentPartitions; ++i)
        sql += "CREATE TABLE documents_" + std::to_string(i) +
               " PARTITION OF documents FOR VALUES WITH (MODULUS " +
               std::to_string(PgStore::kDocumentPartitions) + ", REMAINDER " + std::to_string(i) + ");";
    return sql;
}

using Value = std::optional<std::string>;  // none: NULL

// Numbers travel as decimal text, since Exec binds its values in text format.
Value Int(int64_t n) {
    return std::to_string(n);
}

// Text that does not start with a number gives 0. That covers the empty string libpq returns for a
// NULL column, and for the row count of a statement that has none.
int64_t ToInt(const char* text) {
    int64_t n = 0;
    std::from_chars(text, text + std::strlen(text), n);
    return n;
}

// Reads what encode(..., 'hex') returns and does not check its input. "4f" gives 4 << 4 | 15 = 79;
// setting bit 0x20 folds upper case into lower.
std::string FromHex(std::string_view hex) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1]));
    return bytes;
}

// A failed statement: its SQLSTATE and libpq's first line of why.
struct Failure {
    // `state` is empty when libpq reported an error without a SQLSTATE; Run picks the conflicts
    // worth another try by this field.
    std::string state, message;
};
// The connection went during a call; `sent` says whether anything of this transaction had run.
struct Lost {
    std::string message;
    bool sent;
};

// libpq's messages end in a newline and may run over several lines, while the errors built here
// are one line. A null pointer gives an empty string.
std::string FirstLine(const char* text) {
    std::string line = text ? text : "";
    line = line.substr(0, line.find('\n'));
    return line;
}

// Owns the option array that libpq allocated. Get answers an empty string both for a key that was
// not set and for an unknown one.
struct Conninfo {
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options{nullptr, PQconninfoFree};
    std::string Get(const char* key) const {
        for (PQconninfoOption* o = options.get(); o && o->keyword; ++o)
            if (std::strcmp(o->keyword, key) == 0 && o->val) return o->val;
        return {};
    }
};

std::optional<Conninfo> ParseConninfo(const std::string& text, std::string* why) {
    char* error = nullptr;
    Conninfo info;
    // PQconninfoParse reports only what the string itself sets; values from the environment are
    // not filled in, which is why CheckConninfo asks EnvOr for them.
    info.options.reset(PQconninfoParse(text.c_str(), &error));
    if (!info.options) {
        *why = error ? FirstLine(error) : "out of memory";
        // The error text belongs to libpq and is freed only after FirstLine has copied it. `*why`
        // is written on failure alone.
        PQfreemem(error);
        return std::nullopt;
    }
    return info;
}

// An explicit value wins over the environment variable; with neither, the answer is empty.
std::string EnvOr(const std::string& value, const char* name) {
    if (!value.empty()) return value;
    const char* env = std::getenv(name);
    return env ? env : "";
}

}  // namespace

// Answers an empty string when the conninfo is acceptable, otherwise the reason to show. Nothing
// is connected here.
std::string CheckConninfo(const std::string& conninfo) {
    if (conninfo.starts_with("postgresql:") || conninfo.starts_with("postgres:"))
        return "--database takes libpq's key=value form (host=... dbname=... user=...), not a URI";
    std::string why;
    const auto info = ParseConninfo(conninfo, &why);
    if (!info) return "--database is not a connection string: " + why;
    if (!info->Get("password").empty())
        return "--database must not hold a password: put it in --database-password-file (mode 0600)";
    const std::string hosts = EnvOr(info->Get("hostaddr").empty() ? info->Get("host") : info->Get("hostaddr"),
                                    info->Get("hostaddr").empty() ? "PGHOST" : "PGHOSTADDR");
    const std::string sslmode = EnvOr(info->Get("sslmode"), "PGSSLMODE");
    size_t start = 0;
    // libpq takes a comma-separated list of hosts and may connect to any of them, so each one has
    // to pass. The <= lets an empty list through the loop once as an empty host, and does the same
    // for the empty entry after a trailing comma. For "a,b" the starts are 0 and 2, and then 4
    // ends the loop.
    while (start <= hosts.size()) {
        size_t comma = hosts.find(',', start);
        if (comma == std::string::npos) comma = hosts.size();
        const std::string host = hosts.substr(start, comma - start);
        // No host, or a socket folder: this machine.
        const bool local =
            host.empty() || host.starts_with("/") || host.starts_with("@") || IsLoopbackHost(host);
        // Only verify-full checks both the certificate and that it belongs to this host name, so
        // weaker modes are refused for a host on the network.
        if (!local && sslmode != "verify-full")
            return "the database host " + host +
                   " is off loopback: it needs sslmode=verify-full in --database";
        start = comma + 1;
    }
    return {};
}

std::string ReadPasswordFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw StoreError("cannot open the database password file " + path + ": " + std::strerror(errno));
    struct stat st {};
    // The checks use the open descriptor and not the path, so the file examined is the very file
    // that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw StoreError("the database password file " + path + " is not a regular file");
    }
    // 077 covers every group and other permission bit: mode 0600 leaves 0 and passes, 0640 leaves
    // 040 and is refused.
    if ((st.st_mode & 077) != 0) {
        ::close(fd);
        throw StoreError("the database password file " + path +
                         " is readable by others: make it readable by its owner alone (chmod 600)");
    }
    std::string text(4096, '\0');
    // One read of at most 4096 bytes. The password is the first line of that, without its line
    // ending, so "pw\r\n" gives "pw".
    const ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (n < 0) throw StoreError("cannot read the database password file " + path);
    text.resize(static_cast<size_t>(n));
    text = text.substr(0, text.find('\n'));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) throw StoreError("the database password file " + path + " holds no password");
    return text;
}

// One connection with the statements it has prepared.
class PgStore::Connection {
public:
    explicit Connection(PGconn* conn) : conn_(conn) {}
    // libpq wants PQfinish even for a connection attempt that failed, so Connect wraps the handle
    // before it looks at the status.
    ~Connection() { PQfinish(conn_); }
    // The destructor ends the session, so a copy would finish the same handle twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    PGconn* get() const { return conn_; }
    // Set by Tx::Check when libpq reports the connection gone. From then on no ROLLBACK is sent,
    // and Run drops the connection instead of pooling it.
    bool broken = false;
    bool sent = false;  // something of the current transaction has run
    // Keyed by the address of the SQL, not by its text. The SQL passed to Exec must therefore be a
    // literal or a static string: a temporary would be prepared again at each new address, or find
    // another statement under an address that was reused.
    std::unordered_map<const char*, std::string> prepared;

private:
    PGconn* conn_;
};

// A statement's answer.
class Result {
public:
    explicit Result(PGresult* result) : result_(result, PQclear) {}
    int rows() const { return PQntuples(result_.get()); }
    bool null(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    // Built with the length from libpq. A NULL column reads as an empty string, so callers that
    // must tell them apart ask null() first.
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_.get(), row, column),
                           static_cast<size_t>(PQgetlength(result_.get(), row, column)));
    }
    int64_t Int(int row, int column) const { return ToInt(PQgetvalue(result_.get(), row, column)); }
    // Rows an INSERT, UPDATE or DELETE changed.
    int64_t changed() const { return ToInt(PQcmdTuples(result_.get())); }

private:
    // Frees the libpq result on every way out, also when Check throws.
    std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

// Statements of one transaction on one connection.
class PgStore::Tx {
public:
    // Holds only the reference, so several Tx may be made on one connection, as the constructor
    // and Migrate do. It neither begins nor ends a transaction; that is the work of Run and
    // Migrate.
    explicit Tx(Connection& c) : c_(c) {}

    // A statement without values (the transaction's own).
    Result Plain(const char* sql) { return Check(PQexec(c_.get(), sql)); }
    // A kept statement with its values bound.
    Result Exec(const char* sql, std::initializer_list<Value> values) {
        // A statement is prepared at its first use on each connection and then reused. PostgreSQL
        // keeps prepared statements through a ROLLBACK, so this map stays right after a failed
        // transaction.
        auto it = c_.prepared.find(sql);
        if (it == c_.prepared.end()) {
            std::string name = "s";
            // Names run s0, s1, s2 and stay unique because entries are never removed. If the
            // prepare fails, Check throws before the entry is added and the next statement may
            // take the name.
            name += std::to_string(c_.prepared.size());
            Check(PQprepare(c_.get(), name.c_str(), sql, 0, nullptr));
            it = c_.prepared.emplace(sql, std::move(name)).first;
        }
        std::vector<const char*> params;
        std::vector<int> lengths;
        for (const Value& v : values) {
            // A null pointer is bound as NULL. The pointers lead into `values`, which lives until
            // the call has returned.
            params.push_back(v ? v->data() : nullptr);
            lengths.push_back(v ? static_cast<int>(v->size()) : 0);
        }
        return Check(PQexecPrepared(c_.get(), it->second.c_str(), static_cast<int>(params.size()),
                                    params.data(), lengths.data(), nullptr, 0));
    }

private:
    Result Check(PGresult* raw) {
        // Takes ownership before anything can throw; `raw` stays readable for as long as `result`
        // lives.
        Result result(raw);
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            // From here on a lost connection is no longer retried by Run, because part of the work
            // may have taken effect. BEGIN counts too.
            c_.sent = true;
            return result;
        }
        // The connection is looked at before the error fields, so that a loss becomes Lost and not
        // a Failure with an empty SQLSTATE.
        if (PQstatus(c_.get()) != CONNECTION_OK) {
            c_.broken = true;
            throw Lost{FirstLine(PQerrorMessage(c_.get())), c_.sent};
        }
        const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        const char* message = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        throw Failure{state ? state : "", message ? message : FirstLine(PQerrorMessage(c_.get()))};
    }
    Connection& c_;
};

PgStore::PgStore(PgOptions options, Mode mode) : options_(std::move(options)) {
    // The connection opened below fills the pool at first, but with a size of 0 nothing could
    // replace it once dropped, and Run would wait forever.
    if (options_.poolSize == 0) options_.poolSize = 1;
    std::string why;
    if (const auto info = ParseConninfo(options_.conninfo, &why)) {
        const std::string db = info->Get("dbname"), host = info->Get("host"), port = info->Get("port");
        // Prefixes the error messages. It is built from the database, host and port alone.
        where_ = "database " + (db.empty() ? std::string("(default)") : db) +
                 (host.empty() ? "" : " on " + host + (port.empty() ? "" : ":" + port));
    } else {
        throw StoreError("--database is not a connection string: " + why);
    }
    // Throws StoreBusy when the database cannot be reached, so that error leaves the constructor
    // as it is, outside the handlers below.
    auto c = Connect();
    Tx tx(*c);
    try {
        const Result role =
            tx.Plain("SELECT current_user, rolsuper FROM pg_roles WHERE rolname = current_user");
        // A superuser bypasses every permission check in PostgreSQL, so the role is tested before
        // any table is touched, in both modes.
        if (role.rows() == 1 && role.Text(0, 1) == "t")
            throw StoreError(
                where_ + ": the role " + role.Text(0, 0) +
                " is a superuser; the server needs a role of its own, no superuser, that owns its "
                "tables");
        if (mode == Mode::Serve) {
            Migrate(*c);
        } else {
            // to_regclass gives NULL for a missing table where a plain SELECT would fail, so a
            // database that was never migrated reads as version 0.
            const Result found = tx.Plain("SELECT to_regclass('schema_migrations') IS NOT NULL");
            int version = 0;
            if (found.Text(0, 0) == "t")
                version = static_cast<int>(
                    tx.Plain("SELECT coalesce(max(version), 0) FROM schema_migrations").Int(0, 0));
            // Outside Serve mode the schema is never changed, so an older one is refused as well
            // as a newer one.
            if (version != kSchemaVersion)
                throw StoreError(where_ + " has schema " + std::to_string(version) +
                                 (version < kSchemaVersion ? "; start `serve` once to bring it to "
                                                           : ", not this server's ") +
                                 std::to_string(kSchemaVersion));
        }
    } catch (const Failure& f) {
        throw StoreError(where_ + ": " + f.message);
    } catch (const Lost& l) {
        throw StoreError(where_ + ": the connection was lost (" + l.message + ")");
    }
    // The checks above have set this flag. Left on, the first call to use the connection would
    // take a loss during idling for one in the middle of its work.
    c->sent = false;
    idle_.push_back(std::move(c));
    open_ = 1;
}

// Defined here because Connection is complete only in this code, and destroying the pooled
// pointers needs the complete type.
PgStore::~PgStore() = default;

// Gives a connection that is ready for use or throws StoreBusy. It does not touch the pool; the
// caller keeps the count of open connections.
std::unique_ptr<PgStore::Connection> PgStore::Connect() {
    // Later keys win: the conninfo may set its own time-out, never the encoding nor the password.
    const char* keys[] = {"connect_timeout",
                          "fallback_application_name",
                          "dbname",
                          "client_encoding",
                          options_.password.empty() ? nullptr : "password",
                          nullptr};
    const char* values[] = {"10",   "tessavel-server",         options_.conninfo.c_str(),
                            "UTF8", options_.password.c_str(), nullptr};
    // The last argument tells libpq to expand "dbname" as a whole connection string. The key list
    // ends at the first null, so with no password it simply stops one entry early.
    auto c = std::make_unique<Connection>(PQconnectdbParams(keys, values, 1));
    if (!c->get()) throw StoreBusy(where_ + ": out of memory");
    if (PQstatus(c->get()) != CONNECTION_OK)
        throw StoreBusy("cannot connect to the " + where_ + ": " + FirstLine(PQerrorMessage(c->get())));
    // The server's notices ("already exists, skipping") are no news to an operator.
    PQsetNoticeProcessor(
        c->get(), [](void*, const char*) {}, nullptr);
    return c;
}

// Everything runs in one transaction, and PostgreSQL rolls back table definitions too, so a
// failure at any step leaves the schema as it was found.
void PgStore::Migrate(Connection& c) {
    Tx tx(c);
    tx.Plain("BEGIN");
    try {
        // The lock is held to the end of the transaction: a second server starting now waits here,
        // then finds the schema current.
        tx.Exec("SELECT pg_advisory_xact_lock($1::integer, 0)", {Int(kMigrationLock)});
        tx.Plain(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, applied_ms bigint "
            "NOT NULL)");
        int version =
            static_cast<int>(tx.Plain("SELECT coalesce(max(version), 0) FROM schema_migrations").Int(0, 0));
        // The throw passes through the rollback below, which also undoes a schema_migrations table
        // just created.
        if (version > kSchemaVersion)
            throw StoreError(where_ + " has schema " + std::to_string(version) +
                             ", newer than this server's " + std::to_string(kSchemaVersion) +
                             "; it was left as it is");
        // Step `version` is recorded as version + 1: an empty database runs step 0 and stores 1,
        // then goes on until it reaches kSchemaVersion. A current one skips the loop.
        for (; version < kSchemaVersion; ++version) {
            tx.Plain(MigrationSql(version).c_str());
            tx.Exec(
                "INSERT INTO schema_migrations (version, applied_ms) VALUES ($1, "
                "(extract(epoch FROM clock_timestamp()) * 1000)::bigint)",
                {Int(version + 1)});
        }
        tx.Plain("COMMIT");
    } catch (...) {
        if (!c.broken) PQclear(PQexec(c.get(), "ROLLBACK"));
        throw;
    }
}

// Runs `body` on a pooled connection and repeats it after a conflict, up to kTries times. The body
// may thus run several times and must have no effect outside the database beyond results it
// overwrites. Without a transaction each statement commits by itself, so that form suits bodies of
// a single statement.
void PgStore::Run(const std::function<void(Tx&)>& body, bool transaction) {
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<Connection> c;
        {
            std::unique_lock lock(poolMutex_);
            // Waits until a connection is idle or there is room to open one. There is no time-out,
            // so a body must not call Run itself: with every connection taken it would wait for
            // its own.
            poolFree_.wait(lock, [&] { return !idle_.empty() || open_ < options_.poolSize; });
            if (!idle_.empty()) {
                // Taking the most recently returned connection leaves the others idle.
                c = std::move(idle_.back());
                idle_.pop_back();
            } else {
                // The place is counted before connecting, which happens outside the lock. Other
                // callers can use the pool meanwhile without exceeding its size.
                ++open_;
            }
        }
        // Back to the pool when the call ends, or dropped when broken.
        auto giveBack = [&] {
            std::lock_guard lock(poolMutex_);
            // `c` is null when Connect threw; that case also goes to the other branch, which gives
            // back the place counted above. The status is asked again because a ROLLBACK may have
            // found the connection dead.
            if (c && !c->broken && PQstatus(c->get()) == CONNECTION_OK) {
                c->sent = false;
                idle_.push_back(std::move(c));
            } else {
                c.reset();
                --open_;
            }
            // Either a connection or a place has become free, enough for one waiting call.
            poolFree_.notify_one();
        };
        try {
            if (!c) c = Connect();
        } catch (...) {
            giveBack();
            throw;
        }
        Tx tx(*c);
        try {
            // If a pooled connection has died, this is the first statement to notice, while `sent`
            // is still false.
            if (transaction) tx.Plain("BEGIN");
            body(tx);
            if (transaction) tx.Plain("COMMIT");
            giveBack();
            return;
        } catch (const Failure& f) {
            // The rollback has to come before giveBack, which moves the connection out of `c`;
            // otherwise the next call would inherit the failed transaction.
            if (transaction && !c->broken) PQclear(PQexec(c->get(), "ROLLBACK"));
            giveBack();
            // 40001 is a serialization failure and 40P01 a detected deadlock. PostgreSQL has
            // undone the work in both cases, and the same statements may well succeed on another
            // try. Any other SQLSTATE is reported at once.
            const bool conflict = f.state == "40001" || f.state == "40P01";
            if (!conflict) throw StoreError(where_ + ": " + f.message + " (SQLSTATE " + f.state + ")");
            if (attempt == kTries)
                throw StoreBusy(where_ + ": " + f.message + " (SQLSTATE " + f.state + "), " +
                                std::to_string(kTries) + " times");
        } catch (const Lost& l) {
            giveBack();
            // A connection that died while idle in the pool ran nothing: the next one runs it all,
            // without counting as a try (each such connection is dropped, and a fresh one that
            // cannot connect throws).
            if (l.sent) throw StoreBusy(where_ + ": the connection was lost (" + l.message + ")");
            // Cancels the loop's ++attempt, so the number of the try stays the same.
            --attempt;
        } catch (...) {
            // Takes whatever else the body throws, such as the StoreError in SigningKey, so that
            // neither an open transaction nor a pool place is left behind.
            if (transaction && !c->broken) PQclear(PQexec(c->get(), "ROLLBACK"));
            giveBack();
            throw;
        }
    }
}

// Stores a batch and its events in one transaction, so a batch row that exists always has all its
// events. Sending the same batch again is therefore harmless.
AddResult PgStore::Add(const Batch& batch, int64_t receivedMs) {
    AddResult result;
    Run([&](Tx& tx) {
        result = {};
        const Result made = tx.Exec(
            "INSERT INTO batches (kind, batch_id, app, user_id, session_id, received_ms)"
            " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (kind, batch_id) DO NOTHING RETURNING id",
            {std::string(KindName(batch.kind)), batch.batchId, batch.app, batch.userId, batch.sessionId,
             Int(receivedMs)});
        // RETURNING gives no row when the conflict clause skipped the insert: this kind and batch
        // id are already stored. The transaction then commits without a change and `stored` stays
        // 0.
        if (made.rows() == 0) {
            result.duplicate = true;
            return;
        }
        const std::string id = made.Text(0, 0);
        for (const Event& e : batch.events) {
            tx.Exec(
                "INSERT INTO events (batch, name, time_ms, params, message, stack, fatal)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7)",
                {id, e.name, Int(e.time), ParamsText(e.params), e.message, e.stack,
                 std::string(e.fatal ? "true" : "false")});
            ++result.stored;
        }
    });
    return result;
}

std::vector<Record> PgStore::Find(const Query& query) {
    std::vector<Record> records;
    Run(
        [&](Tx& tx) {
            records.clear();
            // A NULL parameter switches its filter off, and LIMIT NULL means no limit. The casts
            // give PostgreSQL the type of each parameter, which IS NULL alone would not tell it.
            const Result rows = tx.Exec(
                "SELECT b.kind, b.batch_id, b.app, b.user_id, b.session_id, b.received_ms,"
                "       e.name, e.time_ms, e.params, e.message, e.stack, e.fatal"
                " FROM events e JOIN batches b ON b.id = e.batch"
                " WHERE ($1::text IS NULL OR b.kind = $1) AND ($2::text IS NULL OR e.name = $2)"
                " ORDER BY e.id DESC LIMIT $3::bigint",
                {query.kind ? Value(std::string(KindName(*query.kind))) : std::nullopt,
                 query.name.empty() ? std::nullopt : Value(query.name),
                 query.last == 0 ? std::nullopt : Int(static_cast<int64_t>(query.last))});
            // The query takes the newest rows first so that LIMIT keeps the latest, and walking
            // backwards restores the oldest-first order. With events 1 to 5 and last = 2 the rows
            // are 5, 4 and the records 4, 5.
            for (int i = rows.rows() - 1; i >= 0; --i) {
                Record r;
                r.kind = KindFromName(rows.Text(i, 0)).value_or(Kind::Analytics);
                r.batchId = rows.Text(i, 1);
                r.app = rows.Text(i, 2);
                r.userId = rows.Text(i, 3);
                r.sessionId = rows.Text(i, 4);
                r.received = rows.Int(i, 5);
                r.event.name = rows.Text(i, 6);
                r.event.time = rows.Int(i, 7);
                r.event.params = ParamsFrom(rows.Text(i, 8));
                r.event.message = rows.Text(i, 9);
                r.event.stack = rows.Text(i, 10);
                // PostgreSQL writes a boolean as "t" or "f" in text format, although Add may send
                // "true" or "false".
                r.event.fatal = rows.Text(i, 11) == "t";
                records.push_back(std::move(r));
            }
        },
        false);
    return records;
}

namespace {

// AccountAt reads these columns by position, so the two must change together.
constexpr const char* kAccountColumns = "user_id, name, display_name, password_hash, created_ms";

Account AccountAt(const Result& rows, int i) {
    return {rows.Text(i, 0), rows.Text(i, 1), rows.Text(i, 2), rows.Text(i, 3), rows.Int(i, 4)};
}

}  // namespace

bool PgStore::CreateAccount(const Account& account) {
    bool made = false;
    Run(
        [&](Tx& tx) {
            // With no conflict target, a taken user id and a taken name are both skipped without
            // an error. The changed-row count is then 0 and the answer false.
            made = tx.Exec(
                         "INSERT INTO accounts (user_id, name, display_name, password_hash, created_ms)"
                         " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
                         {account.userId, account.name, account.displayName, account.passwordHash,
                          Int(account.created)})
                       .changed() == 1;
        },
        false);
    return made;
}

std::optional<Account> PgStore::FindAccountByName(const std::string& name) {
    std::optional<Account> found;
    Run(
        [&](Tx& tx) {
            // Static because Exec remembers statements by address: the text must stay at one place
            // for as long as any connection lives.
            static const std::string sql =
                std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name = $1";
            const Result rows = tx.Exec(sql.c_str(), {name});
            found = rows.rows() ? std::optional(AccountAt(rows, 0)) : std::nullopt;
        },
        false);
    return found;
}

std::optional<Account> PgStore::FindAccount(const std::string& userId) {
    std::optional<Account> found;
    Run(
        [&](Tx& tx) {
            static const std::string sql =
                std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE user_id = $1";
            const Result rows = tx.Exec(sql.c_str(), {userId});
            found = rows.rows() ? std::optional(AccountAt(rows, 0)) : std::nullopt;
        },
        false);
    return found;
}

std::vector<Account> PgStore::ListAccounts() {
    std::vector<Account> accounts;
    Run(
        [&](Tx& tx) {
            // `seq` settles the order of accounts made in the same millisecond.
            static const std::string sql =
                std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY created_ms, seq";
            const Result rows = tx.Exec(sql.c_str(), {});
            accounts.clear();
            for (int i = 0; i < rows.rows(); ++i) accounts.push_back(AccountAt(rows, i));
        },
        false);
    return accounts;
}

bool PgStore::DeleteAccount(const std::string& userId) {
    bool deleted = false;
    Run([&](Tx& tx) {
        // The row lock waits for every commit holding the account, and keeps the next from starting.
        deleted = tx.Exec("SELECT 1 FROM accounts WHERE user_id = $1 FOR UPDATE", {userId}).rows() == 1;
        if (!deleted) return;
        // Documents and sessions refer to the account, so they have to go before it, or the
        // foreign keys would refuse the last DELETE.
        tx.Exec("DELETE FROM documents WHERE uid = $1", {userId});
        tx.Exec("DELETE FROM sessions WHERE user_id = $1", {userId});
        tx.Exec("DELETE FROM accounts WHERE user_id = $1", {userId});
    });
    return deleted;
}

// Offers `fresh` as the key and returns the one that is stored. When several servers start
// together the first insert wins, the others skip theirs, and all read the same key. An empty
// `fresh` only reads.
std::string PgStore::SigningKey(const std::string& fresh) {
    std::string key;
    Run([&](Tx& tx) {
        if (!fresh.empty())
            tx.Exec(
                "INSERT INTO server_keys (name, value) VALUES ('id_token', decode($1, 'hex'))"
                " ON CONFLICT (name) DO NOTHING",
                {HexText(fresh)});
        const Result rows =
            tx.Exec("SELECT encode(value, 'hex') FROM server_keys WHERE name = 'id_token'", {});
        // Also reached when `fresh` is empty and no key has been stored yet.
        if (rows.rows() != 1) throw StoreError(where_ + ": the signing key went missing");
        key = FromHex(rows.Text(0, 0));
    });
    return key;
}

bool PgStore::UseTokenId(const std::string& tokenId, int64_t expiresMs, int64_t nowMs) {
    bool fresh = false;
    Run([&](Tx& tx) {
        // Clears out ids past their expiry, so the table does not grow without end. An id is
        // remembered only until expiresMs; the caller must turn away an expired token by itself.
        tx.Exec("DELETE FROM used_tokens WHERE expires_ms < $1", {Int(nowMs)});
        // The primary key decides between two servers using the same id at once: one insert
        // changes a row and answers true, the other changes none and answers false.
        fresh = tx.Exec(
                      "INSERT INTO used_tokens (token_id, expires_ms) VALUES ($1, $2)"
                      " ON CONFLICT (token_id) DO NOTHING",
                      {tokenId, Int(expiresMs)})
                    .changed() == 1;
    });
    return fresh;
}

bool PgStore::TryAttempt(const std::vector<std::string>& keys, int64_t nowMs, int64_t sinceMs, int limit) {
    bool allowed = false;
    Run([&](Tx& tx) {
        // Each key's count is taken under a lock of that key, held to the commit, so attempts at
        // several servers at once count one after another; taken in one order, they never deadlock.
        const std::set<std::string> sorted(keys.begin(), keys.end());
        for (const std::string& key : sorted)
            tx.Exec("SELECT pg_advisory_xact_lock($1::integer, hashtext($2))", {Int(kAttemptLock), key});
        // Removes old attempts of every key, not just of these. The bound matches the count below:
        // a row at exactly sinceMs is outside the window in both.
        tx.Exec("DELETE FROM signin_attempts WHERE at_ms <= $1", {Int(sinceMs)});
        allowed = true;
        // With a limit of 5, a key with four attempts in the window passes and one with five does
        // not. All keys must pass before anything is stored.
        for (const std::string& key : sorted)
            if (tx.Exec("SELECT count(*) FROM signin_attempts WHERE attempt_key = $1 AND at_ms > $2",
                        {key, Int(sinceMs)})
                    .Int(0, 0) >= limit) {
                allowed = false;
                // Leaves the lambda, not the method, so the transaction still commits the
                // clean-up. A refused attempt is not recorded and does not prolong the wait.
                return;
            }
        for (const std::string& key : keys)
            tx.Exec("INSERT INTO signin_attempts (attempt_key, at_ms) VALUES ($1, $2)", {key, Int(nowMs)});
    });
    return allowed;
}

void PgStore::AddSession(const std::string& tokenHash, const std::string& userId, int64_t createdMs) {
    Run(
        [&](Tx& tx) {
            // The account must exist: the foreign key on user_id makes the insert fail otherwise,
            // and Run reports that as StoreError.
            tx.Exec("INSERT INTO sessions (token_hash, user_id, created_ms) VALUES ($1, $2, $3)",
                    {tokenHash, userId, Int(createdMs)});
        },
        false);
}

std::optional<std::string> PgStore::SessionUser(const std::string& tokenHash) {
    std::optional<std::string> user;
    Run(
        [&](Tx& tx) {
            const Result rows = tx.Exec("SELECT user_id FROM sessions WHERE token_hash = $1", {tokenHash});
            // An unknown token hash gives no value, not an error.
            user = rows.rows() ? std::optional(rows.Text(0, 0)) : std::nullopt;
        },
        false);
    return user;
}

bool PgStore::DeleteSession(const std::string& tokenHash) {
    bool deleted = false;
    Run(
        [&](Tx& tx) {
            deleted = tx.Exec("DELETE FROM sessions WHERE token_hash = $1", {tokenHash}).changed() > 0;
        },
        false);
    return deleted;
}

std::optional<std::string> PgStore::GetDocument(const DocPath& path) {
    std::optional<std::string> body;
    Run(
        [&](Tx& tx) {
            const Result rows =
                tx.Exec("SELECT body FROM documents WHERE uid = $1 AND name = $2", {path.userId, path.name});
            body = rows.rows() ? std::optional(rows.Text(0, 0)) : std::nullopt;
        },
        false);
    return body;
}

std::vector<StoredDocument> PgStore::ListDocuments(const std::string& userId) {
    std::vector<StoredDocument> docs;
    Run(
        [&](Tx& tx) {
            // COLLATE "C" sorts by byte value, so the order does not depend on the locale of the
            // database.
            const Result rows = tx.Exec(
                "SELECT name, body, updated FROM documents WHERE uid = $1 ORDER BY name COLLATE \"C\"",
                {userId});
            docs.clear();
            for (int i = 0; i < rows.rows(); ++i)
                docs.push_back({{userId, rows.Text(i, 0)}, rows.Text(i, 1), rows.Int(i, 2)});
        },
        false);
    return docs;
}

// Applies all writes or none. False means that an account named in a path does not exist, in which
// case nothing was written.
bool PgStore::Commit(const std::vector<DocWrite>& writes, int64_t nowMs) {
    bool done = false;
    Run([&](Tx& tx) {
        // The accounts are held, shared, to the commit: a deletion at another server waits for
        // this commit and then takes its documents, or goes first and this commit finds no account.
        std::set<std::string> users;
        // The set names each account once and in sorted order, so concurrent commits lock their
        // accounts in the same order.
        for (const DocWrite& w : writes) users.insert(w.path.userId);
        // Needed on a repeated run: the previous try may have set it to true before its COMMIT
        // failed.
        done = false;
        for (const std::string& user : users)
            if (tx.Exec("SELECT 1 FROM accounts WHERE user_id = $1 FOR SHARE", {user}).rows() != 1) return;
        // Writes are applied in the order sent, so the last one for a path wins: a set followed by
        // a delete leaves no document. Deleting a document that does not exist changes nothing and
        // is no error.
        for (const DocWrite& w : writes) {
            if (w.op == DocWrite::Op::Set)
                tx.Exec(
                    "INSERT INTO documents (uid, name, body, updated) VALUES ($1, $2, $3, $4)"
                    " ON CONFLICT (uid, name) DO UPDATE SET body = excluded.body, updated = excluded.updated",
                    {w.path.userId, w.path.name, w.fields, Int(nowMs)});
            else
                tx.Exec("DELETE FROM documents WHERE uid = $1 AND name = $2", {w.path.userId, w.path.name});
        }
        done = true;
    });
    return done;
}

}  // namespace server
