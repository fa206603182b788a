// Players' cloud documents over real HTTP: paths and who may reach them, the caps, commits that
// apply all or nothing, values that come back as they were sent, two sessions writing one document
// at once, and what an account's deletion takes away.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Players.h"
#include "server/Documents.h"
#include "support/Backends.h"

namespace server {
namespace {

using namespace players;

// Signs two players up on a fresh server before each test, then reads and commits their documents
// over HTTP and checks the answers, sometimes against the store itself. The Read and Commit
// members pass this server to the shared helpers and act with the session of the player given, so
// a test can let one player reach for another's path. Own builds paths for alice alone, whoever
// then uses them. The parser of document paths is tested by itself, without a server.
struct DocumentsTest : ::testing::TestWithParam<testing::Backend> {
    void SetUp() override {
        TESSAVEL_NEED_BACKEND(GetParam());
        // The backend check comes first, and the sign-ups need the server to be running, so this
        // order has to stay.
        owned = std::make_unique<testing::GameServer>(GetParam());
        alice = SignUp(server(), "alice");
        bobby = SignUp(server(), "bobby");
    }
    testing::GameServer& server() { return *owned; }

    // Held by pointer because the server can be made only in SetUp, once the backend has been
    // checked.
    std::unique_ptr<testing::GameServer> owned;
    Player alice, bobby;

    // The namespace must be spelled out: inside the struct, plain Read and Commit mean these
    // members, which hide the helpers of the same name.
    Answer Read(const Player& p, const std::string& path) { return players::Read(server(), p, path); }
    Answer Commit(const Player& p, const Json& writes) { return players::Commit(server(), p, writes); }
    std::string Own(const std::string& name) const { return DocPathOf(alice, name); }
};

TEST(DocPathTest, OnlyTheOneFormNamesADocument) {
    DocPath path;
    ASSERT_TRUE(ParseDocPath("AllUsers/u1/Data/AllModel", &path));
    EXPECT_EQ(path, (DocPath{"u1", "AllModel"}));
    EXPECT_EQ(path.Text(), "AllUsers/u1/Data/AllModel");
    // A name of exactly the longest length passes; the list below has the name and the user id one
    // character over.
    EXPECT_TRUE(ParseDocPath("AllUsers/u/Data/" + std::string(kMaxDocNameLength, '_'), &path));
    // The entry with a NUL is built with an explicit length. From a plain literal the string would
    // stop at "x" and be a valid path. Encoded slashes must fail too, since the parser does not
    // decode them.
    const std::vector<std::string> bad_paths = {
        "",
        "AllUsers/",
        "AllUsers/u1/Data/",
        "AllUsers//Data/x",
        "allusers/u1/Data/x",
        "AllUsers/u1/data/x",
        "/AllUsers/u1/Data/x",
        "AllUsers/u1/Data/x/",
        "AllUsers/u1/Data/x/y",
        "AllUsers/../x",
        "AllUsers/u/Data/../../x",
        "AllUsers/u1/Data/..",
        "AllUsers/u.1/Data/x",
        "AllUsers/u1/Data/a-b",
        "AllUsers/u1/Data/a%2Fb",
        "AllUsers%2Fu1%2FData%2Fx",
        std::string("AllUsers/u1/Data/x\0y", 21),
        "AllUsers/u1/Data/" + std::string(kMaxDocNameLength + 1, 'x'),
        "AllUsers/" + std::string(kMaxUserIdLength + 1, 'u') + "/Data/x"};
    for (const std::string& bad : bad_paths) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseDocPath(bad, &path));
    }
}

TEST_P(DocumentsTest, DocumentRequests) {
    const std::string own = Own("AllModel");
    // The cases below share this server and run in order. The first one reads the document written
    // here, and the second needs "Device" not to have been written yet.
    ASSERT_EQ(Commit(alice, Json::array({SetWrite(own, {{"Gold", 5}})})).status, 200);
    auto fields = [](size_t n) {
        Json f = Json::object();
        for (size_t i = 0; i < n; ++i) f["k" + std::to_string(i)] = i;
        return f;
    };
    // The object counts as one level and each array as one more: nested(6) wraps the number in
    // five arrays and is accepted, nested(7) wraps it in six and is refused.
    auto nested = [](int levels) {  // the fields object is the first level
        Json value = 1;
        for (int i = 1; i < levels; ++i) value = Json::array({value});
        return Json{{"deep", value}};
    };
    // Text of the fields bytes in all: {"big":"xx...x"} is 10 bytes around the text.
    auto sized = [](size_t bytes) { return Json{{"big", std::string(bytes - 10, 'x')}}; };
    // All the writes go to one path, so the cap is on the number of writes, not on the number of
    // different documents.
    auto writes = [](size_t n, const std::string& path) {
        Json list = Json::array();
        for (size_t i = 0; i < n; ++i) list.push_back(SetWrite(path, {{"n", i}}));
        return list;
    };
    // Each act gets the fixture and returns the answer to one request; errorHas is looked for only
    // when the expected status is 400 or more.
    struct Case {
        const char* name;
        std::function<Answer(DocumentsTest&)> act;
        int status;
        const char* errorHas;
    } cases[] = {
        {"read own", [&](auto& t) { return t.Read(t.alice, own); }, 200, ""},
        {"read missing", [&](auto& t) { return t.Read(t.alice, t.Own("Device")); }, 404, "no such document"},
        {"read another player's", [&](auto& t) { return t.Read(t.bobby, own); }, 403, "own documents"},
        {"read another prefix that has no account",
         [&](auto& t) { return t.Read(t.alice, "AllUsers/someoneelse/Data/AllModel"); }, 403,
         "own documents"},
        {"read without a session", [&](auto& t) { return Send(t.server(), "GET", "/v1/docs/" + own); }, 401,
         "sign in first"},
        {"read AllUsers/../x", [&](auto& t) { return t.Read(t.alice, "AllUsers/../x"); }, 400,
         "path must be"},
        {"read with .. after the name",
         [&](auto& t) { return t.Read(t.alice, "AllUsers/" + t.alice.userId + "/Data/../../x"); }, 400,
         "path must be"},
        {"read with encoded slashes",
         [&](auto& t) { return t.Read(t.alice, "AllUsers%2F" + t.alice.userId + "%2FData%2FAllModel"); }, 400,
         "path must be"},
        {"read with an encoded letter",
         [&](auto& t) { return t.Read(t.alice, "AllUsers/" + t.alice.userId + "/Data/%41llModel"); }, 400,
         "path must be"},
        {"read with an empty name", [&](auto& t) { return t.Read(t.alice, t.Own("")); }, 400, "path must be"},
        {"commit to another player's",
         [&](auto& t) {
             // The target belongs to an existing account and the write is otherwise valid, so
             // ownership is the only ground for refusal.
             return t.Commit(t.alice,
                             Json::array({SetWrite(DocPathOf(t.bobby, "AllModel"), Json::object())}));
         },
         403, "own documents"},
        {"delete another player's",
         [&](auto& t) { return t.Commit(t.bobby, Json::array({DeleteWrite(own)})); }, 403, "own documents"},
        {"commit to AllUsers/../x",
         [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite("AllUsers/../x", Json::object())})); },
         400, "path must be"},
        {"commit to an empty name",
         [&](auto& t) { return t.Commit(t.alice, Json::array({DeleteWrite(t.Own(""))})); }, 400,
         "path must be"},
        {"commit without a session",
         [&](auto& t) {
             // Uses Send directly because the Commit helper takes a player, and with it a session.
             return Send(t.server(), "POST", "/v1/commit",
                         Json{{"writes", Json::array({DeleteWrite(own)})}}.dump());
         },
         401, "sign in first"},
        {"commit that is not JSON",
         [&](auto& t) { return Send(t.server(), "POST", "/v1/commit", "{\"writes\": [", t.alice.session); },
         400, "not valid JSON"},
        {"commit of no writes", [&](auto& t) { return t.Commit(t.alice, Json::array()); }, 400,
         "writes is empty"},
        {"a write that both sets and deletes",
         [&](auto& t) {
             // Each half would be accepted alone and both name alice's own document, so only the
             // combination can be refused.
             Json w = SetWrite(own, Json::object());
             w["delete"] = {{"path", own}};
             return t.Commit(t.alice, Json::array({w}));
         },
         400, "must be {\"set\""},
        {"a set without fields",
         [&](auto& t) {
             return t.Commit(t.alice, Json::array({Json{{"set", {{"path", own}}}}}));
         },
         400, "fields is missing"},
        {"fields that are a list",
         [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, Json::array({1}))})); }, 400,
         "must be an object"},
        {"16 writes", [&](auto& t) { return t.Commit(t.alice, writes(kMaxWrites, own)); }, 200, ""},
        {"17 writes", [&](auto& t) { return t.Commit(t.alice, writes(kMaxWrites + 1, own)); }, 413,
         "more than 16 writes"},
        {"4000 fields",
         [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, fields(4000))})); }, 200, ""},
        {"4001 fields",
         [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, fields(4001))})); }, 413,
         "more than 4000 fields"},
        {"nesting 6", [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, nested(6))})); },
         200, ""},
        {"nesting 7", [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, nested(7))})); },
         413, "nested deeper than 6"},
        {"nesting 50", [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, nested(50))})); },
         413, "nested deeper than 6"},
        {"a document of 1 MiB",
         [&](auto& t) { return t.Commit(t.alice, Json::array({SetWrite(own, sized(kMaxDocumentBytes))})); },
         200, ""},
        {"a document over 1 MiB",
         [&](auto& t) {
             return t.Commit(t.alice, Json::array({SetWrite(own, sized(kMaxDocumentBytes + 1))}));
         },
         413, "larger than 1048576"},
        {"16 documents of 1 MiB",
         [&](auto& t) {
             // The cap of 1 MiB holds for each document, not for the commit. The names D0 to D15
             // make sixteen separate documents, so the request is a little over 16 MiB and the
             // limit on its body must leave room for that.
             Json list = Json::array();
             for (size_t i = 0; i < kMaxWrites; ++i)
                 list.push_back(SetWrite(t.Own("D" + std::to_string(i)), sized(kMaxDocumentBytes)));
             return t.Commit(t.alice, list);
         },
         200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = c.act(*this);
        // The answer is cut to 300 characters so that a failure does not print a document of a
        // megabyte.
        EXPECT_EQ(answer.status, c.status) << answer.text.substr(0, 300);
        if (c.status >= 400) {
            EXPECT_NE(answer.Error().find(c.errorHas), std::string::npos) << answer.text.substr(0, 300);
        }
    }
}

TEST_P(DocumentsTest, ACommitWithOneBadWriteChangesNothing) {
    const std::string model = Own("AllModel"), device = Own("Device");
    ASSERT_EQ(
        Commit(alice, Json::array({SetWrite(model, {{"Gold", 5}}), SetWrite(device, {{"Device.Id", "1"}})}))
            .status,
        200);
    // Each bad write is refused on a different ground. The last puts 1048576 letters inside 10
    // bytes of JSON, which makes it 10 bytes too large.
    const struct {
        Json write;
        int status;
    } bads[] = {
        {SetWrite(DocPathOf(bobby, "AllModel"), Json::object()), 403},
        {SetWrite("AllUsers/../x", Json::object()), 400},
        {SetWrite(model, {{"big", std::string(kMaxDocumentBytes, 'x')}}), 413},
    };
    for (const auto& bad : bads) {
        SCOPED_TRACE(bad.write.dump().substr(0, 80));
        // The two good writes come before the bad one, so a server that applied writes as it went
        // would leave Gold at 6 and the device document deleted.
        const Answer refused =
            Commit(alice, Json::array({SetWrite(model, {{"Gold", 6}}), DeleteWrite(device), bad.write}));
        EXPECT_EQ(refused.status, bad.status) << refused.text;
        // The first state must hold after each round, since no refused commit may leave a trace
        // for the next.
        EXPECT_EQ(Read(alice, model).body, (Json{{"fields", {{"Gold", 5}}}}));
        EXPECT_EQ(Read(alice, device).status, 200);
    }
}

TEST_P(DocumentsTest, SetReplacesTheWholeDocumentAndDeleteRemovesIt) {
    const std::string model = Own("AllModel");
    ASSERT_EQ(Commit(alice, Json::array({SetWrite(model, {{"Gold", 5}, {"Hint", 2}})})).status, 200);
    // Leaves "Hint" out on purpose: if a set merged fields instead of replacing them, the 2 would
    // still be there in the next read.
    ASSERT_EQ(Commit(alice, Json::array({SetWrite(model, {{"Gold", 7}})})).status, 200);
    EXPECT_EQ(Read(alice, model).body, (Json{{"fields", {{"Gold", 7}}}}));
    // Writes apply in order: the last one of a path stands.
    ASSERT_EQ(Commit(alice, Json::array({DeleteWrite(model), SetWrite(model, {{"Gold", 8}})})).status, 200);
    EXPECT_EQ(Read(alice, model).body["fields"]["Gold"], 8);
    ASSERT_EQ(Commit(alice, Json::array({DeleteWrite(model)})).status, 200);
    EXPECT_EQ(Read(alice, model).status, 404);
    // Deleting what is not there is no error.
    EXPECT_EQ(Commit(alice, Json::array({DeleteWrite(model)})).status, 200);
    // An empty document exists and reads as no fields.
    ASSERT_EQ(Commit(alice, Json::array({SetWrite(model, Json::object())})).status, 200);
    // Compares the raw text, so the fields must be present as an empty object, not as null or left
    // out.
    EXPECT_EQ(Read(alice, model).text, R"({"fields":{}})");
}

TEST_P(DocumentsTest, ValuesComeBackWithTheirTypes) {
    const std::string model = Own("AllModel");
    // The values sit at the edges of what JSON libraries keep. 9007199254740993 is 2^53 + 1, which
    // a double would turn into 9007199254740992, and the unsigned maximum does not fit a signed
    // 64-bit integer. The map at the end reaches the nesting cap of six: the fields, the map, "17"
    // and three arrays.
    const Json fields = {
        {"SaveData.TimeStamp", int64_t{1798700000123}},
        {"Max", INT64_MAX},
        {"Min", INT64_MIN},
        {"UnsignedMax", UINT64_MAX},
        {"NearTwoTo53", int64_t{9007199254740993}},  // not a double
        {"UserData.ShowAd", false},
        {"UserData.NickName", "Ana \u00e9\U0001F9E9"},
        {"Real", 0.1},
        {"Nothing", nullptr},
        {"FragmentData.UnlockCollectionIdList", {1, 2, 3}},
        {"UserData.HeadFrameList",
         {{{"HeadFrameId", 3}, {"EndTime", int64_t{1798700000000}}}, Json::object()}},
        {"NewMerge.Map", {{"17", {{"a", {1, {2, {3}}}}}}}},
    };
    ASSERT_EQ(Commit(alice, Json::array({SetWrite(model, fields)})).status, 200);
    const Answer back = Read(alice, model);
    ASSERT_EQ(back.status, 200);
    EXPECT_EQ(back.body["fields"], fields);
    // The equality above is not enough, because the JSON library compares numbers by value across
    // types: 1 equals 1.0.
    EXPECT_TRUE(back.body["fields"]["Max"].is_number_integer());
    EXPECT_TRUE(back.body["fields"]["Real"].is_number_float());
    // Looks for the digits in the raw answer, so the check does not depend on how the test's own
    // parser reads large numbers.
    EXPECT_NE(back.text.find("9007199254740993"), std::string::npos);
    EXPECT_NE(back.text.find("18446744073709551615"), std::string::npos);
}

TEST_P(DocumentsTest, TwoSessionsCommittingToOneDocumentLeaveOneOfTheTwo) {
    // A second session of the same player, as a second device would hold.
    const Answer token = SignIn(server(), "alice");
    // Takes the same two steps as any sign-in: the id token is exchanged for a session token. If
    // either is missing, the text is empty, and this player's commits then fail and are counted.
    const Player other{alice.userId,
                       Auth(server(), token.body.value("id_token", "")).body.value("session_token", "")};
    const std::string model = Own("AllModel");
    // All 70 fields hold one number made of writer and round, such as 2000039 for writer 2 in
    // round 39. Two different numbers in one document therefore prove a mixture, and with 40
    // rounds the writers' ranges cannot meet.
    auto document = [](int writer, int round) {
        Json f = Json::object();
        for (int k = 0; k < 70; ++k) f["K" + std::to_string(k)] = writer * 1000000 + round;
        return f;
    };
    constexpr int kRounds = 40;
    // Both writer threads add to this, so it has to be atomic.
    std::atomic<int> failures{0};
    auto writer = [&](const Player& p, int id) {
        for (int r = 0; r < kRounds; ++r)
            if (Commit(p, Json::array({SetWrite(model, document(id, r))})).status != 200) ++failures;
    };
    std::atomic<bool> stop{false};
    // Only the reader thread adds to this list, and it is looked at after that thread is joined,
    // so it needs no lock.
    std::vector<std::string> mixed;
    std::thread reader([&] {
        // Every document read while both write is one writer's whole document.
        while (!stop) {
            const Answer a = Read(alice, model);
            // Until the first commit lands there is no document and the read gives 404, which is
            // no failure here.
            if (a.status != 200) continue;
            const Json& f = a.body["fields"];
            for (const auto& [key, value] : f.items())
                if (value != f["K0"]) {
                    mixed.push_back(a.text.substr(0, 200));
                    break;
                }
        }
    });
    std::thread one(writer, alice, 1), two(writer, other, 2);
    one.join();
    two.join();
    // Set only after both writers are done, so the reader keeps watching for as long as either of
    // them writes.
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(mixed.empty()) << mixed.front();
    const Json last = Read(alice, model).body["fields"];
    // Each writer waits for its answer before the next round, so its own commits land in order and
    // the last document must be round 39 of one or the other.
    EXPECT_TRUE(last == document(1, kRounds - 1) || last == document(2, kRounds - 1)) << last.dump();
}

TEST_P(DocumentsTest, DeletingAnAccountTakesItsDocumentsAndSessionsAndNothingElse) {
    // A second session of the same account, not used for the deletion, shows whether more than the
    // calling session is ended.
    const Player second{
        alice.userId,
        Auth(server(), SignIn(server(), "alice").body.value("id_token", "")).body.value("session_token", "")};
    for (const Player& p : {alice, bobby})
        ASSERT_EQ(Commit(p, Json::array({SetWrite(DocPathOf(p, "AllModel"), {{"Gold", 1}}),
                                         SetWrite(DocPathOf(p, "Device"), {{"Device.Id", "7"}})}))
                      .status,
                  200);
    ASSERT_EQ(Send(server(), "DELETE", "/v1/accounts/me", {}, alice.session).status, 200);
    // Asks the store directly, because over HTTP the ended sessions could no longer show whether
    // documents remain.
    EXPECT_TRUE(server().store().ListDocuments(alice.userId).empty());
    EXPECT_FALSE(server().store().FindAccount(alice.userId));
    EXPECT_EQ(Send(server(), "GET", "/v1/me", {}, second.session).status, 401) << "every session goes";
    // A commit with the old session must be refused; otherwise it would bring back a document for
    // an account that is gone.
    EXPECT_EQ(Commit(second, Json::array({SetWrite(Own("AllModel"), Json::object())})).status, 401);
    // Bob keeps everything.
    EXPECT_EQ(server().store().ListDocuments(bobby.userId).size(), 2u);
    EXPECT_EQ(Read(bobby, DocPathOf(bobby, "AllModel")).body["fields"]["Gold"], 1);
    EXPECT_EQ(Send(server(), "GET", "/v1/me", {}, bobby.session).status, 200);
    // The name is free again, for a new account with a new id.
    const Answer again = CreateAccount(server(), "alice");
    EXPECT_EQ(again.status, 201);
    // Documents are reached by user id, so a reused id would tie the new account to the old one's
    // paths.
    EXPECT_NE(again.body.value("user_id", ""), alice.userId);
}

// Runs the fixture's tests for the backends; DocPathTest is a plain TEST and runs once, without
// one.
TESSAVEL_BOTH_BACKENDS(DocumentsTest);

}  // namespace
}  // namespace server
