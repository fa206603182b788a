/*
 * Keeps the store's orders in one SQLite table and guards each change of state. Open must succeed
 * first: it checks a file that has content already, then makes the table if needed, and the other
 * methods work on the connection it leaves in db_. Insert adds an order and Move takes it from one
 * state to another, while Find, InState and All read through the shared Query. While the ledger is
 * closed, writes answer false with a message and reads come back empty.
 */
#include "platform/desktop/store/StoreLedger.h"

#include <openssl/rand.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace platform {

namespace {

// Indexed by the number of an OrderState, so the order here must match the enum's.
constexpr const char* kStateNames[] = {"Pending", "Purchased", "Confirmed", "Cancelled"};

// The order of these names is a contract: Insert binds its values 1 to 7 in it and Query reads
// columns 0 to 6 in it. Open selects the same names to see whether a file is a ledger.
constexpr const char* kColumns =
    "order_id, product_id, state, created_at, updated_at, purchased_at, receipt";

// Reads the connection's latest error, so call it before another SQLite call on that connection
// can replace the text.
std::string Message(sqlite3* db, const std::string& what) {
    return what + ": " + (db ? sqlite3_errmsg(db) : "no database");
}

// One prepared statement, finalized at the end of its scope.
struct Statement {
    // Stays null when the SQL cannot be prepared, so test it before binding or stepping.
    // Finalizing null does nothing.
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Text(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so `value` need not outlive the call.
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void Int(int index, std::int64_t value) { sqlite3_bind_int64(stmt, index, value); }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, because the fetch may convert the value and the
    // count must belong to the converted form. SQL NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

}  // namespace

const char* ToString(OrderState state) {
    return kStateNames[static_cast<int>(state)];
}

StoreLedger::~StoreLedger() {
    Close();
}

// Can be called repeatedly, as db_ is null afterwards. Statements must be finalized by then, or
// sqlite3_close refuses and the connection stays open.
void StoreLedger::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool StoreLedger::Exec(const char* sql, std::string* error) {
    char* why = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &why) == SQLITE_OK) return true;
    if (error) *error = std::string(sql) + ": " + (why ? why : "failed");
    // SQLite allocated the message, so it is given back here once its text has been copied;
    // freeing null is harmless.
    sqlite3_free(why);
    return false;
}

bool StoreLedger::Open(const std::string& path, std::string* error) {
    // An earlier connection goes first, so a failed Open leaves the ledger closed rather than
    // still on the old file.
    Close();
    std::error_code ec;
    // An empty file counts as new: it holds no orders to protect, and SQLite accepts it as an
    // empty database.
    const bool existed = std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (error) *error = Message(db, "the ledger " + path + " cannot be opened");
        // A failed open usually still hands back a connection. It must be closed, and only after
        // Message has read the error from it.
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // A file there already must read as a ledger before anything is written to it.
    if (existed) {
        std::string why;
        {
            // Preparing this fails when the table or one of the columns is missing; stepping it
            // makes SQLite read the file. SQLITE_DONE is fine too: it means a ledger without
            // orders. The inner scope finalizes the statement before the Close below.
            Statement check(db_, "SELECT " + std::string(kColumns) + " FROM orders LIMIT 1");
            const int rc = check.stmt ? sqlite3_step(check.stmt) : SQLITE_ERROR;
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
        }
        if (why.empty()) {
            // The check answers with a single row "ok" for a sound file; otherwise its first row
            // describes the damage and becomes the reason.
            Statement integrity(db_, "PRAGMA quick_check");
            if (!integrity.stmt || sqlite3_step(integrity.stmt) != SQLITE_ROW)
                why = sqlite3_errmsg(db_);
            else if (ColumnText(integrity.stmt, 0) != "ok")
                why = ColumnText(integrity.stmt, 0);
        }
        if (!why.empty()) {
            if (error) *error = "the ledger " + path + " is damaged and was left as it is: " + why;
            Close();
            return false;
        }
    }
    // This setting belongs to the connection, not the file, so it is made at each Open. With FULL,
    // SQLite syncs to disk at each commit, so a committed order outlasts a power cut.
    if (!Exec("PRAGMA synchronous = FULL", error) ||
        !Exec("CREATE TABLE IF NOT EXISTS orders ("
              "order_id TEXT PRIMARY KEY NOT NULL, product_id TEXT NOT NULL, state INTEGER NOT NULL, "
              "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, purchased_at INTEGER NOT NULL "
              "DEFAULT 0, receipt TEXT NOT NULL DEFAULT '')",
              error)) {
        Close();
        return false;
    }
    return true;
}

// Sixteen random bytes become 32 digits, and the zero padding keeps the length fixed: the byte 10
// gives "0a". The answer is empty when the generator fails, so test it before using it as an id.
std::string StoreLedger::NewOrderId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    std::string id;
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        id += hex;
    }
    return id;
}

bool StoreLedger::Insert(const StoreOrder& order, std::string* error) {
    if (!db_) {
        if (error) *error = "the ledger is not open";
        return false;
    }
    Statement s(db_, "INSERT INTO orders (" + std::string(kColumns) + ") VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!s.stmt) {
        if (error) *error = Message(db_, "insert");
        return false;
    }
    s.Text(1, order.orderId);
    s.Text(2, order.productId);
    s.Int(3, static_cast<int>(order.state));
    s.Int(4, order.createdAt);
    s.Int(5, order.updatedAt);
    s.Int(6, order.purchasedAt);
    s.Text(7, order.receipt);
    // An order id already in the table breaks the primary key and ends here, leaving the stored
    // order unchanged.
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        if (error) *error = Message(db_, "insert");
        return false;
    }
    return true;
}

bool StoreLedger::Move(const std::string& orderId, OrderState from, OrderState to, std::int64_t at,
                       const std::optional<std::string>& receipt, std::string* error) {
    if (!db_) {
        if (error) *error = "the ledger is not open";
        return false;
    }
    // One statement is one transaction: the state, the time and the receipt change together.
    Statement s(db_, receipt ? "UPDATE orders SET state = ?, updated_at = ?, purchased_at = ?, receipt = ? "
                               "WHERE order_id = ? AND state = ?"
                             : "UPDATE orders SET state = ?, updated_at = ? WHERE order_id = ? AND state = ?");
    if (!s.stmt) {
        if (error) *error = Message(db_, "update");
        return false;
    }
    // The numbering follows the placeholders of the SQL chosen above: six with a receipt (to, at,
    // at, receipt, id, from), four without. Change both together.
    int i = 1;
    s.Int(i++, static_cast<int>(to));
    s.Int(i++, at);
    if (receipt) {
        s.Int(i++, at);
        s.Text(i++, *receipt);
    }
    s.Text(i++, orderId);
    s.Int(i++, static_cast<int>(from));
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        if (error) *error = Message(db_, "update");
        return false;
    }
    // The old state is part of the WHERE, so a repeated move matches no row. Confirming a
    // Purchased order twice gives true, then false with `error` untouched, which tells it apart
    // from a database failure.
    return sqlite3_changes(db_) == 1;
}

// `where` is joined to the SQL as it stands, so pass fixed text and put a value in through the
// single placeholder and `bind`.
std::vector<StoreOrder> StoreLedger::Query(const char* where, const std::string* bind) const {
    std::vector<StoreOrder> orders;
    if (!db_) return orders;
    Statement s(db_, "SELECT " + std::string(kColumns) + " FROM orders " + where);
    if (!s.stmt) return orders;
    if (bind) s.Text(1, *bind);
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        StoreOrder o;
        o.orderId = ColumnText(s.stmt, 0);
        o.productId = ColumnText(s.stmt, 1);
        const int state = sqlite3_column_int(s.stmt, 2);
        // Rows with a number outside the enum are left out, which keeps the cast valid and
        // ToString within its table.
        if (state < 0 || state > static_cast<int>(OrderState::Cancelled)) continue;
        o.state = static_cast<OrderState>(state);
        o.createdAt = sqlite3_column_int64(s.stmt, 3);
        o.updatedAt = sqlite3_column_int64(s.stmt, 4);
        o.purchasedAt = sqlite3_column_int64(s.stmt, 5);
        o.receipt = ColumnText(s.stmt, 6);
        orders.push_back(std::move(o));
    }
    return orders;
}

std::optional<StoreOrder> StoreLedger::Find(const std::string& orderId) const {
    auto found = Query("WHERE order_id = ?", &orderId);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<StoreOrder> StoreLedger::InState(OrderState state) const {
    const std::string value = std::to_string(static_cast<int>(state));
    // Query binds text, so Purchased arrives as "1" and is cast back to a number. Times are whole
    // seconds; rowid puts orders of the same second in the order they were added.
    return Query("WHERE state = CAST(? AS INTEGER) ORDER BY created_at, rowid", &value);
}

std::vector<StoreOrder> StoreLedger::All() const {
    return Query("ORDER BY created_at, rowid", nullptr);
}

}  // namespace platform
