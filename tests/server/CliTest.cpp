// The tessavel-server command line, run in-process: refusals to start, a damaged store, and the
// `events` listing a user and the end-to-end checks read.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/Cli.h"
#include "server/Server.h"
#include "server/SqliteStore.h"
#include "support/GameServer.h"
#include "support/TempDir.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using PlainJson = nlohmann::json;

// What one run leaves behind. In the tables below, code 2 goes with arguments that cannot be
// understood and code 1 with a command that was understood but could not be carried out.
struct CliRun {
    int code;
    std::string out, err;
};

// RunCli writes to the streams it is given, so the test can read both outputs without starting a
// process.
CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Binary mode keeps the bytes unchanged, which the before-and-after comparison of the store relies
// on. A file that cannot be opened reads as empty.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream is flushed and closed when the function returns, so the next step sees the whole
    // file.
    out << bytes;
}

TEST(CliTest, ServeRefusesToStartWithAClearMessage) {
    engine::testing::TempDir dir;
    const std::string store = dir / Server::kStoreFile;
    std::string garbage(8192, '\0');
    // A fixed pattern that starts 7, 138, 13, so the file has a believable size but not the header
    // of an SQLite database, and is the same on every run.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
    // A real store whose header claims a later schema.
    auto newer = [&] {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "newer.sqlite").c_str(), &db);
        // Setting the version writes the database header, so the file has contents to read. It is
        // closed before its bytes are taken.
        sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return ReadBytes(dir / "newer.sqlite");
    }();
    std::string truncated = [&] {
        { SqliteStore made(dir / "made.sqlite", SqliteStore::Mode::Serve); }
        // The store above sits in a block of its own, so it is closed before its file is read.
        // Half of the bytes keep a real header with too little behind it.
        std::string bytes = ReadBytes(dir / "made.sqlite");
        return bytes.substr(0, bytes.size() / 2);
    }();
    struct Case {
        const char* name;
        std::string storeBytes;  // written as the store first; empty: none
        std::vector<std::string> extra;
        int code;
        const char* errHas;
    } cases[] = {
        {"not a database", garbage, {}, 1, "is damaged or not a store"},
        {"cut short", truncated, {}, 1, "is damaged or not a store"},
        {"a newer schema", newer, {}, 1, "newer than this server's"},
        {"plain http off loopback", "", {"--listen", "0.0.0.0:0"}, 1, "needs --tls-cert"},
        {"a certificate without its key",
         "",
         {"--tls-cert", dir / "c.pem"},
         1,
         "both a certificate and a key"},
        {"an unreadable listen address", "", {"--listen", "8787"}, 2, "HOST:PORT"},
        {"a seed that is not a configuration",
         "",
         {"--config", dir / "bad-seed.json"},
         1,
         "is not a configuration"},
    };
    // Valid JSON but an array, so it is refused for its shape and not for its syntax. It has to
    // exist before the loop reaches the case that names it.
    WriteBytes(dir / "bad-seed.json", "[1, 2]");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the files of the one before. Removing a file that is not there
        // is no error.
        fs::remove(store);
        fs::remove(dir / "remote-config.json");
        if (!c.storeBytes.empty()) WriteBytes(store, c.storeBytes);
        std::vector<std::string> args{"serve",       "--data",      dir.path(),  "--listen",
                                      "127.0.0.1:0", "--port-file", dir / "port"};
        // The extra arguments come last, so a case with its own --listen must win over the
        // loopback default given first.
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        CliRun run = Cli(args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        // Port 0 lets the system pick a port, and the port file is how a caller learns it, so its
        // absence shows that the start was given up.
        EXPECT_FALSE(fs::exists(dir / "port")) << "no port file: nothing listens";
        if (!c.storeBytes.empty()) {
            // Compared byte for byte: refusing a store must not repair, upgrade or empty it. Nor
            // may a write-ahead log appear beside it.
            EXPECT_EQ(ReadBytes(store), c.storeBytes) << "the store is left as it was";
            EXPECT_FALSE(fs::exists(store + "-wal"));
        }
    }
}

TEST(CliTest, EventsPrintsEachKindAsJsonLines) {
    testing::GameServer server;
    httplib::Client client("127.0.0.1", server.port());
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on to the listing after
    // a failed post.
    auto post = [&](const char* path, const std::string& body) {
        auto res = client.Post(path, body, "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    };
    // One batch with three events, the second without params. The fields given once for the batch
    // must come back on each event's line.
    post("/v1/events",
         R"({"batch_id":"a","app":"tessavel","user_id":"u1","session_id":"s1","events":[)"
         R"({"name":"level_start","params":{"level":"3","value":1.5},"time":10},)"
         R"({"name":"level_end","time":11},{"name":"level_start","params":{"level":"4"},"time":12}]})");
    post(
        "/v1/attribution",
        R"({"batch_id":"b","app":"tessavel","customer_user_id":"u1","events":[{"name":"level_end","time":20}]})");
    post(
        "/v1/crashes",
        R"({"batch_id":"c","app":"tessavel","user_id":"u1","session_id":"s1",)"
        R"("events":[{"name":"uncaught_exception","message":"boom \"x\"\n","stack":"at A\nat B","time":30}]})");

    // Runs the command on the data directory of a server that is still running, and turns each
    // output line into one JSON object.
    auto lines = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"events", "--data", server.dataDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        CliRun run = Cli(args);
        EXPECT_EQ(run.code, 0) << run.err;
        std::vector<PlainJson> parsed;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) {
            PlainJson j = PlainJson::parse(line, nullptr, false);
            EXPECT_TRUE(j.is_object()) << line;
            j.erase("received");  // the server's clock
            parsed.push_back(j);
        }
        return parsed;
    };

    auto analytics = lines({"--kind", "analytics"});
    ASSERT_EQ(analytics.size(), 3u);
    // JSON objects compare by content and not by the order of their keys, but a field too many or
    // too few fails.
    EXPECT_EQ(analytics[0],
              PlainJson::parse(R"({"kind":"analytics","batch_id":"a","app":"tessavel","user_id":"u1",
        "session_id":"s1","name":"level_start","time":10,"params":{"level":"3","value":1.5}})"));
    // An event sent without params is listed with an empty object, so a reader always finds the
    // field.
    EXPECT_EQ(analytics[1]["params"], PlainJson::object());
    EXPECT_EQ(
        lines({"--kind", "attribution"}),
        std::vector<PlainJson>{PlainJson::parse(R"({"kind":"attribution","batch_id":"b","app":"tessavel",
                  "customer_user_id":"u1","name":"level_end","time":20})")});
    // The crash was sent without `fatal` and is listed with false. The line breaks in its message
    // and stack stay escaped, or the event would not fit on one line.
    EXPECT_EQ(lines({"--kind", "crashes"}),
              std::vector<PlainJson>{
                  PlainJson::parse(R"({"kind":"crashes","batch_id":"c","app":"tessavel","user_id":"u1",
                  "session_id":"s1","name":"uncaught_exception","message":"boom \"x\"\n","stack":"at A\nat B",
                  "fatal":false,"time":30})")});
    // Filters: a name across kinds, and the last K of them, oldest first.
    auto ends = lines({"--name", "level_end"});
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["kind"], "analytics");
    EXPECT_EQ(ends[1]["kind"], "attribution");
    // Kind and name together leave the events for levels 3 and 4, and --last 1 keeps the later
    // one.
    auto last = lines({"--kind", "analytics", "--name", "level_start", "--last", "1"});
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]["params"]["level"], "4");
    // No match is not an error: the command still exits with 0 and prints nothing.
    EXPECT_TRUE(lines({"--name", "never_sent"}).empty());
}

TEST(CliTest, EventsRefusesWhatItCannotRead) {
    engine::testing::TempDir dir;
    // The directory is empty in all of these, yet a bad --kind or --last gives 2 and not 1, so the
    // arguments are checked before the store is looked for.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* errHas;
    } cases[] = {
        {{"events", "--data", dir.path()}, 1, "stored nothing yet"},
        {{"events", "--data", dir.path(), "--kind", "purchases"}, 2, "--kind needs"},
        {{"events", "--data", dir.path(), "--last", "0"}, 2, "--last needs"},
        {{"events"}, 2, "needs --data"},
        {{"launch"}, 2, "unknown command"},
    };
    for (const auto& c : cases) {
        CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.back();
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    }
    // Checked after all the cases, so none of them may have created the file.
    EXPECT_FALSE(fs::exists(dir / Server::kStoreFile)) << "listing creates no store";
}

}  // namespace
}  // namespace server
