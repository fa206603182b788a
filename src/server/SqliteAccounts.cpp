// SqliteStore's accounts, sessions and documents (server/AccountStore.h); the tables are made by
// the store's second migration. Statements are prepared on first use and kept, values always bound.
#include <sqlite3.h>

#include <type_traits>
#include <unordered_map>

#include "server/SqliteStore.h"

namespace server {

// Statements are keyed by the address of their SQL text, not by its content, so the keys must be
// string literals, which keep one address for the whole run. The destructor finalizes them and so
// has to run before the connection is closed.
struct SqliteStore::AccountSql {
    std::unordered_map<const char*, sqlite3_stmt*> prepared;
    ~AccountSql() {
        for (auto& [sql, stmt] : prepared) sqlite3_finalize(stmt);
    }
};

namespace {

// One use of a kept statement: bound, stepped, then reset and unbound when it goes.
class Use {
public:
    // Looks the statement up and prepares it on a miss. A failed prepare throws before anything is
    // added to the map, so the next use tries again.
    Use(sqlite3* db, const std::string& path, std::unordered_map<const char*, sqlite3_stmt*>& kept,
        const char* sql)
        : db_(db), path_(path) {
        auto it = kept.find(sql);
        if (it == kept.end()) {
            sqlite3_stmt* made = nullptr;
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr) != SQLITE_OK)
                Fail("cannot prepare a statement");
            it = kept.emplace(sql, made).first;
        }
        stmt_ = it->second;
    }
    // Without the reset a SELECT left on a row would keep its read open, and old values would stay
    // bound for the next use. Two live Use objects on the same SQL would share one statement, so
    // each has to end before the next begins.
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // `Use q = USE(...)` still compiles because C++17 builds the object in place; a real copy
    // would reset the statement twice.
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may be a temporary. An empty
    // string is bound as empty text, not as NULL, which suits the NOT NULL columns.
    Use& Bind(int i, const std::string& text) {
        if (sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail("cannot bind a value");
        return *this;
    }
    Use& BindBlob(int i, const std::string& bytes) {
        if (sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail("cannot bind a value");
        return *this;
    }
    Use& Bind(int i, int64_t n) {
        if (sqlite3_bind_int64(stmt_, i, n) != SQLITE_OK) Fail("cannot bind a value");
        return *this;
    }
    // True for a row, false when done. A broken constraint is `constraint` (when asked for), not
    // a failure.
    bool Step(bool* constraint = nullptr) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // The connection reports extended codes, so the low byte is compared: a broken UNIQUE
        // gives 2067, and 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
        if (constraint && (rc & 0xFF) == SQLITE_CONSTRAINT) {
            *constraint = true;
            return false;
        }
        Fail("a statement failed");
    }
    // Reading as a blob returns the stored bytes unconverted, for text and blob columns alike, and
    // the byte count keeps embedded zeros. A NULL or empty value can give a null pointer, which
    // becomes an empty string.
    std::string Text(int column) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw StoreError(path_ + ": " + what + " (" + sqlite3_errmsg(db_) + ")");
    }
    sqlite3* db_;
    const std::string& path_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Relies on column order: each SELECT passed here lists user_id, name, display_name, password_hash
// and created_ms in that order.
Account AccountFrom(const Use& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4)};
}

}  // namespace

// A transaction over `body`: committed when it returns, rolled back when it throws.
template <typename Body>
auto SqliteStore::InTransaction(Body&& body) {
    // IMMEDIATE takes the write lock at once, so nothing read in `body` can be changed by another
    // connection before the writes. It stays outside the try because a failed BEGIN leaves nothing
    // to roll back. The caller must hold mutex_, as the connection can have only one transaction
    // open.
    Exec("BEGIN IMMEDIATE");
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            Exec("COMMIT");
        } else {
            // Only an exception rolls back: a body that returns false is still committed, along
            // with whatever it wrote before.
            auto result = body();
            Exec("COMMIT");
            return result;
        }
    } catch (...) {
        // Called directly rather than through Exec, whose own exception would replace the one
        // being passed on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Defined here because AccountSql is complete only in this source file, and deleting it needs the
// full type.
void SqliteStore::DropAccountSql::operator()(AccountSql* sql) const {
    delete sql;
}

// Creates just the empty cache, so it costs nothing at start; the constructor calls it after the
// migrations.
void SqliteStore::PrepareAccounts() {
    accountSql_.reset(new AccountSql);
}

// Makes a temporary Use that lives to the end of the full expression, so a chained call is reset
// before the next statement runs. Needs mutex_ held, because the cache and its statements are
// shared by all threads.
#define USE(sql) Use(db_, path_, accountSql_->prepared, sql)

// False when either the user id or the name is already in use; the table's own constraints decide,
// so there is no gap between a check and the insert.
bool SqliteStore::CreateAccount(const Account& account) {
    std::lock_guard lock(mutex_);
    bool taken = false;
    USE("INSERT INTO accounts (user_id, name, display_name, password_hash, created_ms)"
        " VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, account.userId)
        .Bind(2, account.name)
        .Bind(3, account.displayName)
        .Bind(4, account.passwordHash)
        .Bind(5, account.created)
        .Step(&taken);
    return !taken;
}

// The column has SQLite's default collation, so the match is exact and "Ann" does not find "ann".
std::optional<Account> SqliteStore::FindAccountByName(const std::string& name) {
    std::lock_guard lock(mutex_);
    Use q =
        USE("SELECT user_id, name, display_name, password_hash, created_ms FROM accounts WHERE name = ?1");
    q.Bind(1, name);
    if (!q.Step()) return std::nullopt;
    return AccountFrom(q);
}

std::optional<Account> SqliteStore::FindAccount(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Use q =
        USE("SELECT user_id, name, display_name, password_hash, created_ms FROM accounts WHERE user_id = ?1");
    q.Bind(1, userId);
    if (!q.Step()) return std::nullopt;
    return AccountFrom(q);
}

// rowid settles the order of accounts created in the same millisecond.
std::vector<Account> SqliteStore::ListAccounts() {
    std::lock_guard lock(mutex_);
    Use q =
        USE("SELECT user_id, name, display_name, password_hash, created_ms FROM accounts"
            " ORDER BY created_ms, rowid");
    std::vector<Account> accounts;
    while (q.Step()) accounts.push_back(AccountFrom(q));
    return accounts;
}

// Documents and sessions go first because they reference the account and foreign keys are
// enforced. The account has to be last for another reason too: sqlite3_changes counts only the
// latest statement, and here it tells whether the account existed.
bool SqliteStore::DeleteAccount(const std::string& userId) {
    std::lock_guard lock(mutex_);
    return InTransaction([&] {
        USE("DELETE FROM documents WHERE user_id = ?1").Bind(1, userId).Step();
        USE("DELETE FROM sessions WHERE user_id = ?1").Bind(1, userId).Step();
        USE("DELETE FROM accounts WHERE user_id = ?1").Bind(1, userId).Step();
        return sqlite3_changes(db_) > 0;
    });
}

// `fresh` is only a candidate: the first call stores it, and later calls leave the stored key
// alone and return that one. Callers must use the returned value, or tokens would be signed with a
// key that is not kept.
std::string SqliteStore::SigningKey(const std::string& fresh) {
    std::lock_guard lock(mutex_);
    return InTransaction([&] {
        USE("INSERT INTO server_keys (name, value) VALUES ('id_token', ?1) ON CONFLICT (name) DO NOTHING")
            .BindBlob(1, fresh)
            .Step();
        Use q = USE("SELECT value FROM server_keys WHERE name = 'id_token'");
        if (!q.Step()) throw StoreError(path_ + ": the signing key went missing");
        return q.Text(0);
    });
}

// True only for the first use of an id. A repeated id hits the conflict clause, inserts nothing
// and leaves sqlite3_changes at 0.
bool SqliteStore::UseTokenId(const std::string& tokenId, int64_t expiresMs, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    return InTransaction([&] {
        // Expired ids are dropped so the table stays small. The test is strict: an id expiring at
        // 1000 is still held at nowMs 1000 and goes at 1001.
        USE("DELETE FROM used_tokens WHERE expires_ms < ?1").Bind(1, nowMs).Step();
        USE("INSERT INTO used_tokens (token_id, expires_ms) VALUES (?1, ?2) ON CONFLICT (token_id) DO "
            "NOTHING")
            .Bind(1, tokenId)
            .Bind(2, expiresMs)
            .Step();
        return sqlite3_changes(db_) > 0;
    });
}

// Counts attempts later than sinceMs and records a new one under every key, or under none. With
// limit 5, a key holding four attempts passes and gets its fifth; the next try finds five and is
// refused.
bool SqliteStore::TryAttempt(const std::vector<std::string>& keys, int64_t nowMs, int64_t sinceMs,
                             int limit) {
    std::lock_guard lock(mutex_);
    return InTransaction([&] {
        USE("DELETE FROM signin_attempts WHERE at_ms <= ?1").Bind(1, sinceMs).Step();
        // All keys are checked before any insert, so a refused attempt adds to no key's count. The
        // clean-up above is still committed on refusal.
        for (const std::string& key : keys) {
            Use q = USE("SELECT count(*) FROM signin_attempts WHERE attempt_key = ?1 AND at_ms > ?2");
            q.Bind(1, key).Bind(2, sinceMs);
            if (q.Step() && q.Int(0) >= limit) return false;
        }
        for (const std::string& key : keys)
            USE("INSERT INTO signin_attempts (attempt_key, at_ms) VALUES (?1, ?2)")
                .Bind(1, key)
                .Bind(2, nowMs)
                .Step();
        return true;
    });
}

// Step is given no constraint flag, so a repeated token hash or an unknown user throws StoreError.
void SqliteStore::AddSession(const std::string& tokenHash, const std::string& userId, int64_t createdMs) {
    std::lock_guard lock(mutex_);
    USE("INSERT INTO sessions (token_hash, user_id, created_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, tokenHash)
        .Bind(2, userId)
        .Bind(3, createdMs)
        .Step();
}

std::optional<std::string> SqliteStore::SessionUser(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Use q = USE("SELECT user_id FROM sessions WHERE token_hash = ?1");
    q.Bind(1, tokenHash);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

// False when no session had this hash, so a second sign-out can be told from the first.
bool SqliteStore::DeleteSession(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    USE("DELETE FROM sessions WHERE token_hash = ?1").Bind(1, tokenHash).Step();
    return sqlite3_changes(db_) > 0;
}

// nullopt means there is no such document; a stored empty text comes back as an empty string.
std::optional<std::string> SqliteStore::GetDocument(const DocPath& path) {
    std::lock_guard lock(mutex_);
    Use q = USE("SELECT fields FROM documents WHERE user_id = ?1 AND name = ?2");
    q.Bind(1, path.userId).Bind(2, path.name);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

std::vector<StoredDocument> SqliteStore::ListDocuments(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Use q = USE("SELECT name, fields, updated_ms FROM documents WHERE user_id = ?1 ORDER BY name");
    q.Bind(1, userId);
    std::vector<StoredDocument> docs;
    while (q.Step()) docs.push_back({{userId, q.Text(0)}, q.Text(1), q.Int(2)});
    return docs;
}

// All or nothing: false when a write names an unknown account, and an exception part way undoes
// the earlier writes.
bool SqliteStore::Commit(const std::vector<DocWrite>& writes, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    return InTransaction([&] {
        // This pass must finish before the first write, because returning false commits the
        // transaction instead of undoing it.
        for (const DocWrite& w : writes) {
            Use q = USE("SELECT 1 FROM accounts WHERE user_id = ?1");
            if (!q.Bind(1, w.path.userId).Step()) return false;
        }
        // Writes are applied in order, so the last one for a path wins. Set replaces the whole of
        // `fields` without merging, and deleting a missing document is not an error.
        for (const DocWrite& w : writes) {
            if (w.op == DocWrite::Op::Set)
                USE("INSERT INTO documents (user_id, name, fields, updated_ms) VALUES (?1, ?2, ?3, ?4)"
                    " ON CONFLICT (user_id, name) DO UPDATE SET fields = excluded.fields,"
                    " updated_ms = excluded.updated_ms")
                    .Bind(1, w.path.userId)
                    .Bind(2, w.path.name)
                    .Bind(3, w.fields)
                    .Bind(4, nowMs)
                    .Step();
            else
                USE("DELETE FROM documents WHERE user_id = ?1 AND name = ?2")
                    .Bind(1, w.path.userId)
                    .Bind(2, w.path.name)
                    .Step();
        }
        return true;
    });
}

#undef USE

}  // namespace server
