#pragma once
// The store in a PostgreSQL database, for several servers sharing one: every piece of state that
// decides an answer is a row, so any instance answers as any other. The schema is brought up to
// date by numbered migrations run in one transaction under an advisory lock, so instances starting
// at once migrate once. A player's documents live in a table partitioned by hash of the user id
// (kDocumentPartitions, fixed when the table is made), and every document statement names the user
// id, so a commit touches one partition. Statements are prepared per connection, values always
// bound. Each instance keeps a small pool of connections, one per request at a time; a broken one
// is dropped and a fresh one made for the next request. A transaction that loses a serialization
// conflict or a deadlock (SQLSTATE 40001, 40P01) is run again, up to three times; then, and when
// the connection is lost mid-request, the call throws StoreBusy and nothing of it is kept.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace server {

// How to reach the database. `conninfo` is libpq's "key=value ..." form and never holds the
// password, which comes from a file of its own (ReadPasswordFile) and is kept only in memory.
struct PgOptions {
    std::string conninfo;
    std::string password;
    size_t poolSize = 4;
};

// Checks a conninfo as the command line takes it: libpq's key=value form (a URI is refused, as
// its password would sit in the text), no password, and a host off loopback only with
// sslmode=verify-full. The reason when refused, else empty.
std::string CheckConninfo(const std::string& conninfo);
// The first line of a password file, which must be a regular file readable by its owner alone
// (mode 0600 or 0400). Throws StoreError saying why it is refused.
std::string ReadPasswordFile(const std::string& path);

class PgStore final : public Store {
public:
    enum class Mode {
        Serve,  // migrates the schema
        Read,   // a current schema only
    };
    static constexpr int kSchemaVersion = 2;
    static constexpr int kDocumentPartitions = 16;
    static constexpr int kTries = 4;  // the first run and three more

    // Connects once and checks the role (never a superuser) and the schema. Throws StoreError
    // naming the database (never the password).
    PgStore(PgOptions options, Mode mode);
    ~PgStore() override;
    PgStore(const PgStore&) = delete;
    PgStore& operator=(const PgStore&) = delete;

    AddResult Add(const Batch& batch, int64_t receivedMs) override;
    std::vector<Record> Find(const Query& query) override;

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

    class Connection;
    class Tx;

private:
    std::unique_ptr<Connection> Connect();
    void Migrate(Connection& c);
    // Runs `body` on a pooled connection, in a transaction unless told, again after a conflict.
    void Run(const std::function<void(Tx&)>& body, bool transaction = true);

    PgOptions options_;
    std::string where_;  // "database D on H:P", for messages
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t open_ = 0;  // connections made and not dropped, idle or lent
};

}  // namespace server
