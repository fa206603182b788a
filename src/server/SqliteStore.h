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
    static constexpr int kSchemaVersion = 1;

    // Opens `path`. A damaged file, one of a newer schema or one that cannot be opened throws
    // StoreError naming the file; the file is then left exactly as it was.
    SqliteStore(const std::string& path, Mode mode);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    AddResult Add(const Batch& batch, int64_t receivedMs) override;
    std::vector<Record> Find(const Query& query) override;

    int schemaVersion() const { return version_; }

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
};

}  // namespace server
