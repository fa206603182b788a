// The command line's `accounts` and `docs` listings, and the store's move from the collectors'
// first schema to the one with accounts.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "Players.h"
#include "server/Cli.h"
#include "server/Crypto.h"
#include "server/Server.h"
#include "server/SqliteStore.h"
#include "support/TempDir.h"

namespace server {
namespace {

using namespace players;
namespace fs = std::filesystem;

struct CliRun {
    int code;
    std::string out, err;
};

CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line, nullptr, false));
        EXPECT_TRUE(lines.back().is_object()) << line;
    }
    return lines;
}

unsigned Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST(PlayersCliTest, AccountsAndDocsPrintWhatIsStoredAndNoSecret) {
    testing::GameServer server;
    server.SetNow(1798728359618);  // 2026-12-31T14:45:59.618Z
    const Player alice = SignUp(server, "alice");
    const Player bobby = SignUp(server, "bobby");
    ASSERT_EQ(
        Commit(
            server, alice,
            Json::array({SetWrite(DocPathOf(alice, "AllModel"), {{"UserData.Gold", 120}, {"Big", INT64_MAX}}),
                         SetWrite(DocPathOf(alice, "Device"), {{"Device.Id", "1798"}})}))
            .status,
        200);
    ASSERT_EQ(
        Commit(server, bobby, Json::array({SetWrite(DocPathOf(bobby, "AllModel"), {{"UserData.Gold", 1}})}))
            .status,
        200);

    const CliRun accounts = Cli({"accounts", "--data", server.dataDir()});
    ASSERT_EQ(accounts.code, 0) << accounts.err;
    EXPECT_EQ(Lines(accounts.out), (std::vector<Json>{{{"user_id", alice.userId},
                                                       {"name", "alice"},
                                                       {"display_name", "alice"},
                                                       {"created", "2026-12-31T14:45:59.618Z"}},
                                                      {{"user_id", bobby.userId},
                                                       {"name", "bobby"},
                                                       {"display_name", "bobby"},
                                                       {"created", "2026-12-31T14:45:59.618Z"}}}));

    const CliRun docs = Cli({"docs", "--data", server.dataDir(), "--user", alice.userId});
    ASSERT_EQ(docs.code, 0) << docs.err;
    const std::vector<Json> lines = Lines(docs.out);
    ASSERT_EQ(lines.size(), 2u) << docs.out;
    EXPECT_EQ(lines[0]["path"], DocPathOf(alice, "AllModel"));
    EXPECT_EQ(lines[0]["fields"], (Json{{"UserData.Gold", 120}, {"Big", INT64_MAX}}));
    EXPECT_EQ(lines[0]["updated"], "2026-12-31T14:45:59.618Z");
    EXPECT_EQ(lines[1]["path"], DocPathOf(alice, "Device"));
    EXPECT_EQ(Cli({"docs", "--data", server.dataDir(), "--user", "nobody"}).out, "");

    const std::string hash = server.store().FindAccount(alice.userId)->passwordHash;
    for (const std::string& out : {accounts.out, docs.out}) {
        EXPECT_EQ(out.find("scrypt"), std::string::npos);
        EXPECT_EQ(out.find(hash.substr(hash.rfind('$') + 1)), std::string::npos);
        EXPECT_EQ(out.find(alice.session), std::string::npos);
        EXPECT_EQ(out.find(HexText(Sha256(alice.session))), std::string::npos);
    }
    EXPECT_EQ(Mode(server.dataDir() + "/" + Server::kStoreFile), 0600u);
}

TEST(PlayersCliTest, ListingsRefuseWhatTheyCannotRead) {
    engine::testing::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* errHas;
    } cases[] = {
        {{"accounts", "--data", dir.path()}, 1, "stored nothing yet"},
        {{"docs", "--data", dir.path(), "--user", "u1"}, 1, "stored nothing yet"},
        {{"docs", "--data", dir.path()}, 2, "needs --data DIR and --user"},
        {{"docs", "--data", dir.path(), "--user"}, 2, "--user needs a value"},
        {{"accounts", "--user", "u1", "--data", dir.path()}, 2, "unknown argument"},
        {{"accounts"}, 2, "needs --data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + std::to_string(c.args.size()));
        CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / Server::kStoreFile)) << "listing creates no store";
}

TEST(PlayersCliTest, AStoreOfTheFirstSchemaIsBroughtUpToDateKeepingItsEvents) {
    engine::testing::TempDir dir;
    const std::string path = dir / Server::kStoreFile;
    {
        // The collectors' store as the first server left it, readable by all.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const char* sql =
            "CREATE TABLE batches (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, batch_id TEXT NOT NULL,"
            " app TEXT NOT NULL, user_id TEXT NOT NULL, session_id TEXT NOT NULL, received_ms INTEGER NOT "
            "NULL,"
            " UNIQUE (kind, batch_id));"
            "CREATE TABLE events (id INTEGER PRIMARY KEY, batch INTEGER NOT NULL REFERENCES batches(id),"
            " name TEXT NOT NULL, time_ms INTEGER NOT NULL, params TEXT NOT NULL, message TEXT NOT NULL,"
            " stack TEXT NOT NULL, fatal INTEGER NOT NULL);"
            "CREATE INDEX events_by_name ON events(name);"
            "INSERT INTO batches VALUES (1, 'analytics', 'b1', 'tessavel', 'u1', 's1', 5);"
            "INSERT INTO events VALUES (1, 1, 'level_start', 4, '{\"level\":\"3\"}', '', '', 0);"
            "PRAGMA user_version=1;";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        ::chmod(path.c_str(), 0644);
    }
    const CliRun early = Cli({"accounts", "--data", dir.path()});
    EXPECT_EQ(early.code, 1);
    EXPECT_NE(early.err.find("start `serve` once"), std::string::npos) << early.err;
    {
        SqliteStore store(path, SqliteStore::Mode::Serve);
        EXPECT_EQ(store.schemaVersion(), 2);
        ASSERT_EQ(store.Find({}).size(), 1u);
        EXPECT_EQ(store.Find({})[0].event.name, "level_start");
        EXPECT_TRUE(store.CreateAccount({"u2", "alice", "alice", "scrypt$", 1}));
        store.Commit({{DocWrite::Op::Set, {"u2", "AllModel"}, R"({"a":1})"}}, 2);
    }
    EXPECT_EQ(Mode(path), 0600u) << "an old store is made private";
    const CliRun docs = Cli({"docs", "--data", dir.path(), "--user", "u2"});
    EXPECT_EQ(docs.code, 0) << docs.err;
    EXPECT_NE(docs.out.find(R"("fields":{"a":1})"), std::string::npos) << docs.out;
    EXPECT_EQ(Cli({"events", "--data", dir.path()}).code, 0);
}

}  // namespace
}  // namespace server
