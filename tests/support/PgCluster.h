#pragma once
// A throw-away PostgreSQL cluster for the tests, one per test run. The run's set-up (the CTest
// fixture tessavel_pg, `tessavel_test_pgcluster start FILE`) makes it with initdb in a fresh
// temporary folder (scram-sha-256, random passwords in 0600 files), starts it with pg_ctl on
// 127.0.0.1 at a free port with its socket in that folder, makes the role the servers use (no
// superuser; it may make databases and owns what it makes) and writes FILE, the connection file
// the tests find through TESSAVEL_PG_CLUSTER. The run's clean-up (`stop FILE`) ends the postmaster
// by the pid in its postmaster.pid (SIGINT, then waited for) and removes the folder. initdb and
// postgres refuse root: under root both run as the package's `postgres` user on a folder it owns.
// Each test makes databases of its own in it (PgDatabase), so parallel tests never meet.
#include <memory>
#include <optional>
#include <string>

namespace server::testing {

struct PgClusterInfo {
    std::string folder;
    std::string host = "127.0.0.1";
    int port = 0;
    std::string user;          // the servers' role
    std::string passwordFile;  // its password, 0600
    std::string adminUser;     // the cluster's superuser
    std::string adminPasswordFile;
    // "host=... port=... user=... dbname=<database>", never a password.
    std::string Conninfo(const std::string& database, bool admin = false) const;
};

// Starts a cluster with the binaries in `binDir` and writes `connectionFile`; a cluster an earlier
// run left under that file is stopped first. Unless `durable`, it trades durability for speed
// (fsync off), as a test run's cluster may. Throws std::runtime_error saying why.
void StartPgCluster(const std::string& binDir, const std::string& connectionFile, bool durable = false);
// Stops the cluster of `connectionFile` and removes its folder and the file; nothing when there is
// none. Throws std::runtime_error when the postmaster does not end.
void StopPgCluster(const std::string& connectionFile);
// Writes a connection file that says why there is no cluster.
void WriteNoPgCluster(const std::string& connectionFile, const std::string& why);

// The run's cluster, read from the file TESSAVEL_PG_CLUSTER names; none, with `why`, when the run
// has none.
std::optional<PgClusterInfo> TestPgCluster(std::string* why);
// Makes the database `name` of the servers' role afresh in the cluster of `connectionFile` (one
// an earlier run left goes first); its conninfo. It stays until the cluster goes. Throws
// std::runtime_error.
std::string MakeNamedPgDatabase(const std::string& connectionFile, const std::string& name);
// The first line of a password file.
std::string ReadSecret(const std::string& path);

// A fresh, empty database of the servers' role in the run's cluster, dropped at the end.
class PgDatabase {
public:
    // Throws std::runtime_error when there is no cluster.
    PgDatabase();
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    const std::string& name() const { return name_; }
    const PgClusterInfo& cluster() const { return cluster_; }
    std::string conninfo() const { return cluster_.Conninfo(name_); }
    std::string password() const { return ReadSecret(cluster_.passwordFile); }
    // Runs `sql` as the servers' role, or as the superuser; the rows' first columns joined by "\n".
    // Throws std::runtime_error for a failed statement.
    std::string Query(const std::string& sql, bool admin = false) const;

private:
    PgClusterInfo cluster_;
    std::string name_;
};

// One connection to a test database, kept open (a transaction of its own across calls).
class PgSession {
public:
    explicit PgSession(const PgDatabase& db, bool admin = false);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;
    // As PgDatabase::Query.
    std::string Query(const std::string& sql) const;

    struct Conn;

private:
    std::unique_ptr<Conn> conn_;
};

}  // namespace server::testing
