// Two `tessavel-server serve` processes, each with its own data folder, on one PostgreSQL
// database: whatever decides an answer is in the database, so either server answers as the other.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Players.h"
#include "ServeProcess.h"
#include "server/Accounts.h"
#include "support/Backends.h"
#include "support/TempDir.h"

namespace server {
namespace {

using namespace players;

// Fixture of two server processes that share one database but not a data folder, so a test that
// acts through one and checks through the other can only pass by way of the database.
struct TwoInstancesTest : ::testing::Test {
    void SetUp() override {
        TESSAVEL_NEED_BACKEND(testing::Backend::Postgresql);
        db = std::make_unique<testing::PgDatabase>();
        const std::string passwordFile = dir / "db.password";
        std::ofstream(passwordFile) << db->password() << "\n";
        ::chmod(passwordFile.c_str(), 0600);
        const std::vector<std::string> store = {
            "--store", "postgresql", "--database", db->conninfo(), "--database-password-file", passwordFile};
        // Both processes are spawned before either is waited for, so their startups overlap on the
        // same new database.
        a = std::make_unique<testing::ServeProcess>(dir / "a", store);
        b = std::make_unique<testing::ServeProcess>(dir / "b", store);
        ASSERT_TRUE(a->Listening()) << a->Log();
        ASSERT_TRUE(b->Listening()) << b->Log();
    }
    void TearDown() override {
        // This also runs when SetUp skipped or failed early, when either pointer may still be
        // null. Stop returns the exit code, so a server that did not end cleanly fails the test
        // here with its log.
        for (auto* s : {a.get(), b.get()}) {
            if (s) {
                EXPECT_EQ(s->Stop(), 0) << s->Log();
            }
        }
    }

    engine::testing::TempDir dir{"tessavel-two-servers"};
    std::unique_ptr<testing::PgDatabase> db;
    // Declared after the folder and the database, so the processes are destroyed, and thereby
    // stopped, before what they use goes away.
    std::unique_ptr<testing::ServeProcess> a, b;
};

std::string IdToken(const testing::ServeProcess& server, const std::string& name) {
    const Answer signedIn = SignIn(server, name);
    EXPECT_EQ(signedIn.status, 200) << signedIn.text;
    return signedIn.body.value("id_token", "");
}

TEST_F(TwoInstancesTest, AnAccountMadeOnOneSignsInOnTheOtherAndItsIdTokenIsTakenOnce) {
    ASSERT_EQ(CreateAccount(*a, "alice").status, 201);
    const std::string token = IdToken(*a, "alice");
    const Answer onB = Auth(*b, token);
    ASSERT_EQ(onB.status, 200) << onB.text;
    // B has already spent the token, so A must refuse it although A issued it and never saw it
    // used.
    const Answer againOnA = Auth(*a, token);
    EXPECT_EQ(againOnA.status, 401);
    EXPECT_NE(againOnA.Error().find("used before"), std::string::npos) << againOnA.text;
    // The session made on B is known to A.
    const Answer me = Send(*a, "GET", "/v1/me", {}, onB.body.value("session_token", ""));
    EXPECT_EQ(me.status, 200) << me.text;
    EXPECT_EQ(me.body.value("user_id", ""), onB.body.value("user_id", ""));
}

TEST_F(TwoInstancesTest, WrongPasswordsCountAcrossBothServers) {
    ASSERT_EQ(CreateAccount(*a, "alice").status, 201);
    // Attempts 0, 2, 4 go to A and 1, 3, 5 to B, so the limit is reached only if the two servers
    // add to one count.
    for (int i = 0; i < kSignInLimit; ++i) {
        const Answer wrong = SignIn(i % 2 ? *b : *a, "alice", "wrong horse");
        EXPECT_EQ(wrong.status, 401) << i << ": " << wrong.text;
    }
    // The same call signs alice in elsewhere, so a 429 here comes from the count and not from the
    // credentials.
    for (auto* server : {a.get(), b.get()}) {
        const Answer late = SignIn(*server, "alice");
        EXPECT_EQ(late.status, 429) << late.text;
    }
}

TEST_F(TwoInstancesTest, CommitsOnOneAreReadOnTheOther) {
    const Player alice = SignUp(*a, "alice");
    const std::string model = DocPathOf(alice, "AllModel"), device = DocPathOf(alice, "Device");
    ASSERT_EQ(Commit(*a, alice,
                     Json::array({SetWrite(model, {{"Gold", 5}}), SetWrite(device, {{"Device.Id", "A"}})}))
                  .status,
              200);
    // Comparing the whole text also shows that the answer holds no other field.
    EXPECT_EQ(Read(*b, alice, model).text, R"({"fields":{"Gold":5}})");
    EXPECT_EQ(Read(*b, alice, device).text, R"({"fields":{"Device.Id":"A"}})");
    ASSERT_EQ(Commit(*b, alice, Json::array({DeleteWrite(device)})).status, 200);
    EXPECT_EQ(Read(*a, alice, device).status, 404);
}

// Races a stream of commits against the account's deletion. Each commit must either succeed or be
// refused with 401, and no document may outlive the account.
TEST_F(TwoInstancesTest, AnAccountDeletedOnOneWhileTheOtherCommitsKeepsNoDocument) {
    const Player alice = SignUp(*a, "alice");
    std::atomic<bool> deleted{false};
    std::atomic<int> written{0}, refused{0}, other{0};
    std::thread writer([&] {
        // Commits through A before, during and after the deletion through B.
        int after = 0;
        for (int round = 0; after < 5 && round < 100000; ++round) {
            // Read before the commit is sent, so a commit counted as late surely began after the
            // deletion was answered. Five of those end the loop.
            const bool late = deleted;
            const Answer answer = Commit(
                *a, alice,
                Json::array(
                    {SetWrite(DocPathOf(alice, "Doc" + std::to_string(round % 5)), {{"round", round}})}));
            (answer.status == 200 ? written : answer.status == 401 ? refused : other)++;
            if (late) ++after;
        }
    });
    while (written + refused + other < 5) std::this_thread::yield();
    // At least five commits have been answered by now, so the deletion meets a writer already at
    // work.
    const Answer gone = Send(*b, "DELETE", "/v1/accounts/me", {}, alice.session);
    deleted = true;
    writer.join();
    EXPECT_EQ(gone.status, 200) << gone.text;
    EXPECT_EQ(other, 0);
    EXPECT_GT(refused, 0) << "the writer never ran after the deletion";
    EXPECT_EQ(db->Query("SELECT count(*) FROM documents WHERE uid = '" + alice.userId + "'"), "0");
    EXPECT_EQ(db->Query("SELECT count(*) FROM accounts"), "0");
}

TEST_F(TwoInstancesTest, OneDocumentCommittedThroughBothAtOnceIsOneWholeVersion) {
    const Player alice = SignUp(*a, "alice");
    const std::string model = DocPathOf(alice, "AllModel");
    // Gives all 70 fields one value that names its version: writer 2 in round 7 writes 2000007
    // everywhere. Fields from two commits would therefore differ within one read.
    auto document = [](int writer, int round) {
        Json f = Json::object();
        for (int k = 0; k < 70; ++k) f["K" + std::to_string(k)] = writer * 1000000 + round;
        return f;
    };
    constexpr int kRounds = 30;
    std::atomic<int> failures{0};
    auto writer = [&](const testing::ServeProcess* server, int id) {
        for (int r = 0; r < kRounds; ++r)
            if (Commit(*server, alice, Json::array({SetWrite(model, document(id, r))})).status != 200)
                ++failures;
    };
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    std::thread reader([&] {
        while (!stop) {
            const Answer read = Read(*b, alice, model);
            // Until the first commit lands there is no document to compare.
            if (read.status != 200) continue;
            const Json& f = read.body["fields"];
            for (const auto& [key, value] : f.items())
                if (value != f["K0"]) {
                    ++mixed;
                    break;
                }
        }
    });
    std::thread one(writer, a.get(), 1), two(writer, b.get(), 2);
    one.join();
    two.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0);
    // Each writer commits its rounds in order, so whichever commit came last overall is the final
    // round of one of them: every field is 1000029 or every field is 2000029.
    const Json last = Read(*a, alice, model).body["fields"];
    EXPECT_TRUE(last == document(1, kRounds - 1) || last == document(2, kRounds - 1)) << last.dump();
}

}  // namespace
}  // namespace server
