#pragma once
// The desktop store's purchase ledger: a SQLite database of orders, each with a random 128-bit
// order id, the product, its state, its times and its signed receipt. Every change is one
// transaction, so a process killed at any moment leaves each order in one state or the next.
// A file that is not a ledger is never written: Open fails with a message and leaves it as it is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

enum class OrderState { Pending = 0, Purchased = 1, Confirmed = 2, Cancelled = 3 };
const char* ToString(OrderState state);

struct StoreOrder {
    std::string orderId;  // 32 lower-case hex digits
    std::string productId;
    OrderState state = OrderState::Pending;
    std::int64_t createdAt = 0;  // Unix seconds
    std::int64_t updatedAt = 0;
    std::int64_t purchasedAt = 0;  // 0 until paid
    std::string receipt;           // empty until paid
};

class StoreLedger {
public:
    StoreLedger() = default;
    ~StoreLedger();
    StoreLedger(const StoreLedger&) = delete;
    StoreLedger& operator=(const StoreLedger&) = delete;

    // Opens (or makes) the ledger at `path`; false with `error` set when the file cannot be used.
    bool Open(const std::string& path, std::string* error);
    bool isOpen() const { return db_ != nullptr; }
    void Close();

    // A new random order id (OpenSSL's generator).
    static std::string NewOrderId();

    bool Insert(const StoreOrder& order, std::string* error);
    // Moves an order from `from` to `to` in one transaction, with its receipt and time when given;
    // false (nothing changed) when the order is not in `from`.
    bool Move(const std::string& orderId, OrderState from, OrderState to, std::int64_t at,
              const std::optional<std::string>& receipt, std::string* error);
    std::optional<StoreOrder> Find(const std::string& orderId) const;
    // Orders in `state`, oldest first.
    std::vector<StoreOrder> InState(OrderState state) const;
    std::vector<StoreOrder> All() const;

private:
    bool Exec(const char* sql, std::string* error);
    std::vector<StoreOrder> Query(const char* sql, const std::string* bind) const;

    sqlite3* db_ = nullptr;
};

}  // namespace platform
