// The PostgreSQL store's own cases: the command line's database settings and the secrets they
// keep out of sight, the schema (its owner, its partitions, its migrations by two servers at
// once, schemas it will not touch) and a connection lost in the middle of a commit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Players.h"
#include "ServeProcess.h"
#include "server/Cli.h"
#include "server/PgStore.h"
#include "support/Backends.h"
#include "support/TempDir.h"

namespace server {
namespace {

using namespace players;

struct PgStoreTest : ::testing::Test {
    void SetUp() override { TESSAVEL_NEED_BACKEND(testing::Backend::Postgresql); }
};

void WritePgSecret(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path) << text << "\n";
    ::chmod(path.c_str(), mode);
}

struct PgCliRun {
    int code;
    std::string out, err;
};

PgCliRun PgCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(PgConninfoTest, OnlyAConninfoWithoutAPasswordAndSafeOffLoopbackIsTaken) {
    const struct {
        const char* conninfo;
        const char* refusalHas;  // empty: taken
    } cases[] = {
        {"host=127.0.0.1 port=5432 dbname=tessavel user=tessavel", ""},
        {"host=localhost dbname=tessavel", ""},
        {"host=/var/run/postgresql dbname=tessavel", ""},
        {"host=db.example.org dbname=tessavel sslmode=verify-full", ""},
        {"host=db.example.org dbname=tessavel", "sslmode=verify-full"},
        {"host=db.example.org dbname=tessavel sslmode=require", "sslmode=verify-full"},
        {"host=127.0.0.1,db.example.org dbname=tessavel", "db.example.org is off loopback"},
        {"hostaddr=10.1.2.3 dbname=tessavel", "10.1.2.3 is off loopback"},
        {"host=127.0.0.1 dbname=tessavel password=hunter22", "must not hold a password"},
        {"postgresql://tessavel:hunter22@127.0.0.1/tessavel", "not a URI"},
        {"host=127.0.0.1 dbname", "not a connection string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conninfo);
        const std::string why = CheckConninfo(c.conninfo);
        if (*c.refusalHas == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.refusalHas), std::string::npos) << why;
            EXPECT_EQ(why.find("hunter22"), std::string::npos) << why;
        }
    }
}

TEST(PgCliTest, TheStoreSettingsAreRefusedWithAClearMessage) {
    engine::testing::TempDir dir;
    WritePgSecret(dir / "open.password", "hunter22", 0644);
    WritePgSecret(dir / "empty.password", "", 0600);
    const std::string db = "host=127.0.0.1 port=1 dbname=x user=y";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* errHas;
    } cases[] = {
        {"an unknown store", {"serve", "--data", dir / "d", "--store", "mysql"}, 2, "sqlite or postgresql"},
        {"postgresql without a database",
         {"serve", "--data", dir / "d", "--store", "postgresql"},
         2,
         "needs --database"},
        {"a database without postgresql",
         {"accounts", "--data", dir / "d", "--database", db},
         2,
         "need --store postgresql"},
        {"a password in the conninfo",
         {"serve", "--data", dir / "d", "--store", "postgresql", "--database", db + " password=hunter22"},
         2,
         "must not hold a password"},
        {"a password file others may read",
         {"docs", "--data", dir / "d", "--user", "u", "--store", "postgresql", "--database", db,
          "--database-password-file", dir / "open.password"},
         1,
         "readable by others"},
        {"an empty password file",
         {"events", "--data", dir / "d", "--store", "postgresql", "--database", db,
          "--database-password-file", dir / "empty.password"},
         1,
         "holds no password"},
        {"a missing password file",
         {"serve", "--data", dir / "d", "--store", "postgresql", "--database", db, "--database-password-file",
          dir / "none"},
         1,
         "cannot open the database password file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PgCliRun run = PgCli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("hunter22"), std::string::npos) << run.err;
    }
}

TEST_F(PgStoreTest, TheRoleOwnsItsPartitionedTablesAndASuperuserIsRefused) {
    testing::GameServer server(testing::Backend::Postgresql);
    const testing::PgDatabase& db = *server.database();
    EXPECT_EQ(db.Query("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"), "f");
    EXPECT_EQ(
        db.Query("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tableowner <> current_user"),
        "0");
    EXPECT_EQ(db.Query("SELECT string_agg(version::text, ',' ORDER BY version) FROM schema_migrations"),
              "1,2");
    EXPECT_EQ(db.Query("SELECT partstrat FROM pg_partitioned_table WHERE partrelid = 'documents'::regclass"),
              "h");
    EXPECT_EQ(db.Query("SELECT count(*) FROM pg_inherits WHERE inhparent = 'documents'::regclass"),
              std::to_string(PgStore::kDocumentPartitions));

    // Each player's documents sit in one partition, whatever their names.
    std::vector<Player> players;
    for (const char* name : {"alice", "bobby", "carol", "dave1"}) players.push_back(SignUp(server, name));
    for (const Player& p : players) {
        Json writes = Json::array();
        for (int i = 0; i < 8; ++i)
            writes.push_back(SetWrite(DocPathOf(p, "Doc" + std::to_string(i)), {{"i", i}}));
        ASSERT_EQ(Commit(server, p, writes).status, 200);
        EXPECT_EQ(db.Query("SELECT count(DISTINCT tableoid) FROM documents WHERE uid = '" + p.userId + "'"),
                  "1");
        EXPECT_EQ(db.Query("SELECT count(*) FROM documents WHERE uid = '" + p.userId + "'"), "8");
    }
    // Kept as the text the handler wrote, so both stores answer the same bytes.
    const Json fields = {{"z", 1}, {"a", {{"y", 2}, {"b", 3}}}};
    ASSERT_EQ(
        Commit(server, players[0], Json::array({SetWrite(DocPathOf(players[0], "Order"), fields)})).status,
        200);
    EXPECT_EQ(Read(server, players[0], DocPathOf(players[0], "Order")).text,
              R"({"fields":{"z":1,"a":{"y":2,"b":3}}})");

    testing::PgDatabase other;
    try {
        PgStore store({other.cluster().Conninfo(other.name(), true),
                       testing::ReadSecret(other.cluster().adminPasswordFile)},
                      PgStore::Mode::Serve);
        ADD_FAILURE() << "a superuser was taken";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("is a superuser"), std::string::npos) << e.what();
    }
    EXPECT_EQ(other.Query("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0")
        << "nothing made";
}

TEST_F(PgStoreTest, TwoServersStartingAtOnceMigrateOnceAndListingsNeedACurrentSchema) {
    engine::testing::TempDir dir;
    testing::PgDatabase db;
    WritePgSecret(dir / "db.password", db.password(), 0600);
    const std::vector<std::string> store = {
        "--store",          "postgresql", "--database", db.conninfo(), "--database-password-file",
        dir / "db.password"};
    auto listing = [&] {
        std::vector<std::string> args = {"accounts", "--data", dir / "unused"};
        args.insert(args.end(), store.begin(), store.end());
        return PgCli(args);
    };
    const PgCliRun before = listing();
    EXPECT_EQ(before.code, 1);
    EXPECT_NE(before.err.find("has schema 0; start `serve` once"), std::string::npos) << before.err;
    {
        testing::ServeProcess a(dir / "a", store), b(dir / "b", store);
        ASSERT_TRUE(a.Listening()) << a.Log();
        ASSERT_TRUE(b.Listening()) << b.Log();
        EXPECT_EQ(db.Query("SELECT string_agg(version::text, ',' ORDER BY version) FROM schema_migrations"),
                  "1,2");
        EXPECT_EQ(db.Query("SELECT count(*) FROM pg_inherits WHERE inhparent = 'documents'::regclass"),
                  std::to_string(PgStore::kDocumentPartitions));
        ASSERT_EQ(CreateAccount(a, "alice").status, 201);
        EXPECT_EQ(a.Stop(), 0) << a.Log();
        EXPECT_EQ(b.Stop(), 0) << b.Log();
        for (const std::string& log : {a.Log(), b.Log()}) {
            EXPECT_EQ(log.find(db.password()), std::string::npos) << log;
            EXPECT_NE(log.find("listening on"), std::string::npos) << log;
        }
    }
    const PgCliRun after = listing();
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_NE(after.out.find("\"name\":\"alice\""), std::string::npos) << after.out;
    EXPECT_EQ(after.out.find(db.password()), std::string::npos);
    EXPECT_EQ(after.out.find("scrypt"), std::string::npos);

    // A schema of a newer server is left as it is.
    db.Query("INSERT INTO schema_migrations VALUES (3, 0)");
    for (const char* command : {"serve", "accounts"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command, "--data", dir / "unused"};
        args.insert(args.end(), store.begin(), store.end());
        const PgCliRun run = PgCli(args);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("has schema 3"), std::string::npos) << run.err;
    }
    // A wrong password is refused without the password in the message.
    WritePgSecret(dir / "wrong.password", "not-the-password", 0600);
    std::vector<std::string> wrong = {"accounts",
                                      "--data",
                                      dir / "unused",
                                      "--store",
                                      "postgresql",
                                      "--database",
                                      db.conninfo(),
                                      "--database-password-file",
                                      dir / "wrong.password"};
    const PgCliRun refused = PgCli(wrong);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("cannot connect"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("not-the-password"), std::string::npos) << refused.err;
}

TEST_F(PgStoreTest, AConnectionKilledMidCommitAnswers503KeepsNothingAndTheNextRequestIsServed) {
    testing::GameServer server(testing::Backend::Postgresql);
    const Player alice = SignUp(server, "alice");
    const std::string first = DocPathOf(alice, "First"), held = DocPathOf(alice, "Held");
    ASSERT_EQ(Commit(server, alice, Json::array({SetWrite(held, {{"v", 0}})})).status, 200);

    // The test holds the second document's row, so the commit stops there with the first written.
    testing::PgSession lock(*server.database());
    lock.Query("BEGIN");
    lock.Query("SELECT 1 FROM documents WHERE uid = '" + alice.userId + "' AND name = 'Held' FOR UPDATE");
    Answer answer;
    std::thread commit([&] {
        answer =
            Commit(server, alice, Json::array({SetWrite(first, {{"v", 1}}), SetWrite(held, {{"v", 1}})}));
    });
    const testing::PgDatabase& db = *server.database();
    const std::string waiting =
        "SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
        "application_name = 'tessavel-server' AND wait_event_type = 'Lock'";
    std::string pid;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((pid = db.Query(waiting)).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(pid.empty()) << "the commit never waited on the held row";
    EXPECT_EQ(db.Query("SELECT pg_terminate_backend(" + pid + ")"), "t");
    commit.join();
    lock.Query("ROLLBACK");

    EXPECT_EQ(answer.status, 503) << answer.text;
    EXPECT_NE(answer.Error().find("try again"), std::string::npos) << answer.text;
    EXPECT_EQ(Read(server, alice, first).status, 404) << "half a commit was kept";
    EXPECT_EQ(Read(server, alice, held).body, (Json{{"fields", {{"v", 0}}}}));
    EXPECT_EQ(
        Commit(server, alice, Json::array({SetWrite(first, {{"v", 2}}), SetWrite(held, {{"v", 2}})})).status,
        200);
    EXPECT_EQ(Read(server, alice, held).body, (Json{{"fields", {{"v", 2}}}}));
    // Connections that died idle in the pool are replaced without a failed request.
    db.Query(
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database() "
        "AND "
        "application_name = 'tessavel-server'");
    EXPECT_EQ(Read(server, alice, held).status, 200);
    EXPECT_EQ(Send(server, "GET", "/v1/me", {}, alice.session).status, 200);
}

}  // namespace
}  // namespace server
