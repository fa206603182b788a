/*
 * Keeps collector batches in one SQLite file and opens that file for the accounts code as well.
 * The constructor creates or checks the file, sets up the connection, applies pending migrations
 * and only then prepares the statements, which need the finished tables. Add writes a batch and
 * its events in one transaction, and Find reads them back joined. Both take mutex_, because they
 * share one connection and its prepared statements. SQLite errors leave as StoreError carrying the
 * path and SQLite's own message.
 */
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

namespace server {

namespace {

// Migration n brings a file from schema n to n + 1; a file's user_version counts those applied.
const char* const kMigrations[] = {
    "CREATE TABLE batches ("
    "  id INTEGER PRIMARY KEY,"
    "  kind TEXT NOT NULL,"
    "  batch_id TEXT NOT NULL,"
    "  app TEXT NOT NULL,"
    "  user_id TEXT NOT NULL,"
    "  session_id TEXT NOT NULL,"
    "  received_ms INTEGER NOT NULL,"
    "  UNIQUE (kind, batch_id));"
    "CREATE TABLE events ("
    "  id INTEGER PRIMARY KEY,"
    "  batch INTEGER NOT NULL REFERENCES batches(id),"
    "  name TEXT NOT NULL,"
    "  time_ms INTEGER NOT NULL,"
    "  params TEXT NOT NULL,"
    "  message TEXT NOT NULL,"
    "  stack TEXT NOT NULL,"
    "  fatal INTEGER NOT NULL);"
    "CREATE INDEX events_by_name ON events(name);",
    // Accounts, their sessions and their cloud documents.
    "CREATE TABLE accounts ("
    "  user_id TEXT PRIMARY KEY,"
    "  name TEXT NOT NULL UNIQUE,"
    "  display_name TEXT NOT NULL,"
    "  password_hash TEXT NOT NULL,"
    "  created_ms INTEGER NOT NULL);"
    "CREATE TABLE sessions ("
    "  token_hash TEXT PRIMARY KEY,"
    "  user_id TEXT NOT NULL REFERENCES accounts(user_id),"
    "  created_ms INTEGER NOT NULL);"
    "CREATE INDEX sessions_by_user ON sessions(user_id);"
    "CREATE TABLE used_tokens (token_id TEXT PRIMARY KEY, expires_ms INTEGER NOT NULL);"
    "CREATE TABLE signin_attempts (attempt_key TEXT NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX signin_attempts_by_key ON signin_attempts(attempt_key, at_ms);"
    "CREATE TABLE server_keys (name TEXT PRIMARY KEY, value BLOB NOT NULL);"
    "CREATE TABLE documents ("
    "  user_id TEXT NOT NULL REFERENCES accounts(user_id),"
    "  name TEXT NOT NULL,"
    "  fields TEXT NOT NULL,"
    "  updated_ms INTEGER NOT NULL,"
    "  PRIMARY KEY (user_id, name));",
};
// Migrate indexes the array by version up to kSchemaVersion - 1, so a new migration and a higher
// kSchemaVersion have to arrive together.
static_assert(std::size(kMigrations) == SqliteStore::kSchemaVersion);

}  // namespace

// A statement prepared once and kept for the life of the store. Unlike the accounts' Use it does
// not reset itself, so Add and Find call Reset around each use, also when an error passes through.
struct SqliteStore::Statement {
    const SqliteStore& store;
    sqlite3_stmt* stmt = nullptr;

    Statement(const SqliteStore& owner, const char* sql) : store(owner) {
        if (sqlite3_prepare_v2(owner.db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            owner.Fail("cannot prepare a statement");
    }
    ~Statement() { sqlite3_finalize(stmt); }

    // Ready for the next use: no row pending, no value bound.
    void Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    // SQLite takes its own copy of the bytes, so temporaries such as the result of ParamsText can
    // be passed.
    void Bind(int i, const std::string& text) {
        if (sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            store.Fail("cannot bind a value");
    }
    void Bind(int i, int64_t n) {
        if (sqlite3_bind_int64(stmt, i, n) != SQLITE_OK) store.Fail("cannot bind a value");
    }
    void BindNull(int i) { sqlite3_bind_null(stmt, i); }
    // True for a row, false when done.
    bool Step() {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        store.Fail("a statement failed");
    }
    // The pointer is fetched before the length, since fetching the text may convert the value and
    // change its size. NULL becomes an empty string.
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
};

// Read mode never creates or migrates a store; Serve mode does both. If this throws, the
// destructor does not run, so the catch block below has to release everything.
SqliteStore::SqliteStore(const std::string& path, Mode mode) : path_(path) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (!existed && mode == Mode::Read)
        throw StoreError("no store at " + path + " (the server has stored nothing yet)");
    if (!existed) {
        auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        // Made empty first, readable by this user alone (it holds password hashes, session hashes
        // and the signing key); SQLite gives its log files the same rights.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw StoreError("cannot create " + path + ": " + std::strerror(errno));
        ::close(fd);
    }
    // The file exists by now and SQLite never creates one: a path that changes under us fails.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still returns a handle, which holds the message and must be
        // closed. The message is copied first because closing frees it.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + why);
    }
    try {
        // Extended codes carry the exact cause in the higher bits, so code comparing with a basic
        // code has to mask them, as Use::Step does.
        sqlite3_extended_result_codes(db_, 1);
        // A lock held by another connection is waited for up to five seconds before a statement
        // fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        // Read-only checks first: a damaged file must fail before anything is written to it.
        if (existed) Check();
        // Only Serve changes file rights; reading leaves them alone. The log files may not exist,
        // so each is tested first.
        if (existed && mode == Mode::Serve) {
            // A store of an earlier server may be readable by others.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const std::string file = path + suffix;
                if (std::filesystem::exists(file, ec) && ::chmod(file.c_str(), 0600) != 0)
                    throw StoreError("cannot make " + file + " private: " + std::strerror(errno));
            }
        }
        // With a write-ahead log, a reader in another process does not block the server's writes,
        // nor they its reads.
        Exec("PRAGMA journal_mode=WAL");
        // Every answered batch is on disk before its answer leaves.
        Exec("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection and does not store it in the file, so it is
        // needed at each open. The REFERENCES clauses have no effect without it.
        Exec("PRAGMA foreign_keys=ON");
        // A file at schema 1 is brought to the current one in Serve mode and refused in Read mode.
        if (version_ < kSchemaVersion) {
            if (mode == Mode::Read)
                throw StoreError(path + " has schema " + std::to_string(version_) +
                                 "; start `serve` once to bring it to " + std::to_string(kSchemaVersion));
            Migrate();
        }
        // Prepared after the migrations, because preparing fails while a named table is missing.
        // The conflict clause turns a repeated (kind, batch_id) into an insert of nothing, which
        // Add recognises.
        insertBatch_ = std::make_unique<Statement>(*this,
                                                   "INSERT INTO batches (kind, batch_id, app, user_id, "
                                                   "session_id, received_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                                                   " ON CONFLICT (kind, batch_id) DO NOTHING");
        insertEvent_ =
            std::make_unique<Statement>(*this,
                                        "INSERT INTO events (batch, name, time_ms, params, message, stack, "
                                        "fatal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        // A NULL for ?1 or ?2 switches that filter off, so one statement serves every mix of
        // filters. Descending ids make LIMIT keep the newest events.
        find_ = std::make_unique<Statement>(
            *this,
            "SELECT b.kind, b.batch_id, b.app, b.user_id, b.session_id, b.received_ms,"
            "       e.name, e.time_ms, e.params, e.message, e.stack, e.fatal"
            " FROM events e JOIN batches b ON b.id = e.batch"
            " WHERE (?1 IS NULL OR b.kind = ?1) AND (?2 IS NULL OR e.name = ?2)"
            " ORDER BY e.id DESC LIMIT ?3");
        PrepareAccounts();
    } catch (...) {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while any is
        // left, and the handle would leak.
        accountSql_.reset();
        insertBatch_.reset();
        insertEvent_.reset();
        find_.reset();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// The resets are explicit because members are destroyed only after this body, which would be after
// the close.
SqliteStore::~SqliteStore() {
    accountSql_.reset();
    insertBatch_.reset();
    insertEvent_.reset();
    find_.reset();
    sqlite3_close(db_);
}

// sqlite3_errmsg describes the latest call on the connection, so Fail has to follow the failing
// call directly.
void SqliteStore::Fail(const std::string& what) const {
    throw StoreError(path_ + ": " + what + " (" + sqlite3_errmsg(db_) + ")");
}

// Runs every statement in `sql`, which the migrations need since each holds several, and drops any
// rows. SQLite allocates the message, so it is copied and then released with sqlite3_free.
void SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreError(path_ + ": " + why);
    }
}

// Reads only: it looks for damage, then loads version_ for the constructor and Migrate. An
// existing file of zero bytes passes as an empty database at version 0, so a start cut off just
// after creating the file can be picked up again.
void SqliteStore::Check() {
    std::string problem;
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
        } else {
            int rc;
            // A sound file yields the single row "ok", a damaged one a row for each problem; only
            // the first is kept for the message.
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                std::string text = line ? line : "";
                if (text != "ok" && problem.empty()) problem = text;
            }
            // The loop also ends on an error, which counts as damage unless a problem was already
            // found.
            if (rc != SQLITE_DONE && problem.empty()) problem = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
    }
    if (!problem.empty())
        throw StoreError(path_ + " is damaged or not a store (" + problem + "); it was left as it is");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW) {
        sqlite3_finalize(stmt);
        throw StoreError(path_ + " is damaged or not a store (" + sqlite3_errmsg(db_) +
                         "); it was left as it is");
    }
    version_ = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    // Migrations only go upwards, so a file from a newer server is refused before anything is
    // written to it.
    if (version_ > kSchemaVersion)
        throw StoreError(path_ + " has schema " + std::to_string(version_) + ", newer than this server's " +
                         std::to_string(kSchemaVersion) + "; it was left as it is");
}

// Applies one step per round. From version 0 it runs kMigrations[0] and stores 1, then runs
// kMigrations[1] and stores 2.
void SqliteStore::Migrate() {
    while (version_ < kSchemaVersion) {
        Exec("BEGIN IMMEDIATE");
        try {
            Exec(kMigrations[version_]);
            Exec(("PRAGMA user_version=" + std::to_string(version_ + 1)).c_str());
            Exec("COMMIT");
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // Raised only after the COMMIT, so version_ does not run ahead of the file.
        ++version_;
    }
}

// Stores a batch with all its events or nothing. A batch without events still gets its row, so
// sending it again is reported as a duplicate.
AddResult SqliteStore::Add(const Batch& batch, int64_t receivedMs) {
    std::lock_guard lock(mutex_);
    AddResult result;
    Exec("BEGIN IMMEDIATE");
    try {
        insertBatch_->Reset();
        insertBatch_->Bind(1, std::string(KindName(batch.kind)));
        insertBatch_->Bind(2, batch.batchId);
        insertBatch_->Bind(3, batch.app);
        insertBatch_->Bind(4, batch.userId);
        insertBatch_->Bind(5, batch.sessionId);
        insertBatch_->Bind(6, receivedMs);
        insertBatch_->Step();
        insertBatch_->Reset();
        // No changed row means the same kind and batch id are already stored; the same id under
        // another kind is a new batch.
        if (sqlite3_changes(db_) == 0) {
            result.duplicate = true;
        } else {
            // Must be read before the loop, since each event insert replaces the last row id.
            const int64_t id = sqlite3_last_insert_rowid(db_);
            for (const Event& e : batch.events) {
                insertEvent_->Reset();
                insertEvent_->Bind(1, id);
                insertEvent_->Bind(2, e.name);
                insertEvent_->Bind(3, e.time);
                insertEvent_->Bind(4, ParamsText(e.params));
                insertEvent_->Bind(5, e.message);
                insertEvent_->Bind(6, e.stack);
                insertEvent_->Bind(7, int64_t{e.fatal});
                insertEvent_->Step();
                insertEvent_->Reset();
                ++result.stored;
            }
        }
        // A duplicate wrote nothing, so ROLLBACK merely ends the transaction. A failing COMMIT
        // lands in the catch block, which rolls back.
        Exec(result.duplicate ? "ROLLBACK" : "COMMIT");
    } catch (...) {
        // The statements are reset first, so neither is still active or holding values when the
        // transaction is undone.
        insertBatch_->Reset();
        insertEvent_->Reset();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return result;
}

// Returns the newest matching events, oldest first, ordered by when they were stored and not by
// their own time. With ids 1 to 5 and query.last = 2, the rows arrive as 5, 4 and are returned as
// 4, 5.
std::vector<Record> SqliteStore::Find(const Query& query) {
    std::lock_guard lock(mutex_);
    std::vector<Record> records;
    Statement& s = *find_;
    s.Reset();
    try {
        if (query.kind)
            s.Bind(1, std::string(KindName(*query.kind)));
        else
            s.BindNull(1);
        if (!query.name.empty())
            s.Bind(2, query.name);
        else
            s.BindNull(2);
        // Zero asks for everything; SQLite reads a negative LIMIT as no limit, whereas 0 would
        // return no rows.
        s.Bind(3, query.last == 0 ? int64_t{-1} : static_cast<int64_t>(query.last));
        while (s.Step()) {
            Record r;
            r.kind = KindFromName(s.Text(0)).value_or(Kind::Analytics);
            r.batchId = s.Text(1);
            r.app = s.Text(2);
            r.userId = s.Text(3);
            r.sessionId = s.Text(4);
            r.received = s.Int(5);
            r.event.name = s.Text(6);
            r.event.time = s.Int(7);
            r.event.params = ParamsFrom(s.Text(8));
            r.event.message = s.Text(9);
            r.event.stack = s.Text(10);
            r.event.fatal = s.Int(11) != 0;
            records.push_back(std::move(r));
        }
    } catch (...) {
        s.Reset();
        throw;
    }
    // A SELECT left unfinished would hold its read snapshot and keep the log from being fully
    // checkpointed.
    s.Reset();
    std::reverse(records.begin(), records.end());
    return records;
}

}  // namespace server
