#pragma once
// The store in one SQLite file (write-ahead log), its schema versioned by the file's user_version
// and brought up to date by numbered migrations. Every statement is prepared once with bound values.
#include <memory>
#include <mutex>
#include <string>

#include "server/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStore final : public Store {
public:
    enum class Mode {
        Serve,  // creates the file and migrates it
        Read,   // an existing, current file only
    };
    static constexpr int kSchemaVersion = 2;

    // Opens `path`. A damaged file, one of a newer schema or one that cannot be opened throws
    // StoreError naming the file; the file is then left exactly as it was.
    SqliteStore(const std::string& path, Mode mode);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    AddResult Add(const Batch& batch, int64_t receivedMs) override;
    std::vector<Record> Find(const Query& query) override;

    int schemaVersion() const { return version_; }

    // Accounts and documents (server/SqliteAccounts.cpp).
    bool CreateAccount(const Account& account) override;
    std::optional<Account> FindAccountByName(const std::string& name) override;
    std::optional<Account> FindAccount(const std::string& userId) override;
    std::vector<Account> ListAccounts() override;
    bool DeleteAccount(const std::string& userId) override;
    std::string SigningKey(const std::string& fresh) override;
    bool UseTokenId(const std::string& tokenId, int64_t expiresMs, int64_t nowMs) override;
    bool TryAttempt(const std::vector<std::string>& keys, int64_t nowMs, int64_t sinceMs, int limit) override;
    void AddSession(const std::string& tokenHash, const std::string& userId, int64_t createdMs) override;
    std::optional<std::string> SessionUser(const std::string& tokenHash) override;
    bool DeleteSession(const std::string& tokenHash) override;
    std::optional<std::string> GetDocument(const DocPath& path) override;
    std::vector<StoredDocument> ListDocuments(const std::string& userId) override;
    bool Commit(const std::vector<DocWrite>& writes, int64_t nowMs) override;

private:
    struct Statement;
    void Exec(const char* sql);
    void Check();
    void Migrate();
    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    int version_ = 0;
    std::mutex mutex_;  // one connection, used by one request at a time
    std::unique_ptr<Statement> insertBatch_, insertEvent_, find_;

    struct AccountSql;
    struct DropAccountSql {
        void operator()(AccountSql* sql) const;
    };
    void PrepareAccounts();
    template <typename Body>
    auto InTransaction(Body&& body);
    std::unique_ptr<AccountSql, DropAccountSql> accountSql_;
};

}  // namespace server
