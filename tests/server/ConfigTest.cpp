// GET /v1/config: the operator's file as it stands now, with an entity tag that spares a client
// the body while nothing changed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/GameServer.h"
#include "support/TempDir.h"

namespace server {
namespace {

// Fetches the remote configuration over HTTP and checks its body, its entity tag and the status
// after the file is edited, broken or removed. GetConfig sends If-None-Match only when it is given
// a tag, so the same helper makes plain and conditional requests. Most tests change the file under
// a running test server, one calls the normalizer directly, and the last runs the real server
// three times over one data folder to see what survives a restart.
httplib::Result GetConfig(const testing::GameServer& server, const std::string& ifNoneMatch = {}) {
    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers;
    if (!ifNoneMatch.empty()) headers.emplace("If-None-Match", ifNoneMatch);
    return client.Get("/v1/config", headers);
}

TEST(ConfigTest, ServesTheFileWithAnEntityTag) {
    // The spaces here are absent from the expected body: the server sends a normalized form, not
    // the file's bytes. Sorted keys would put ADConfig first, so the comparison checks the order
    // as well.
    testing::GameServer server(R"({"ShowAdAtGameEnd": true, "ADConfig": "1,2,3", "top50Threshold": 0.05})");
    auto first = GetConfig(server);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    EXPECT_EQ(first->body, R"({"ShowAdAtGameEnd":true,"ADConfig":"1,2,3","top50Threshold":0.05})")
        << "keys in the operator's order";
    const std::string tag = first->get_header_value("ETag");
    // With an empty tag GetConfig would leave the header out, and the cases below would test
    // nothing.
    ASSERT_FALSE(tag.empty());

    // The tag already includes its quotes, so it goes into the header unchanged. A match in a
    // list, in the weak form or through "*" counts as much as the plain tag.
    struct Case {
        const char* name;
        std::string ifNoneMatch;
        int status;
    } cases[] = {
        {"same tag", tag, 304}, {"among others", "\"other\", " + tag, 304}, {"weak form", "W/" + tag, 304},
        {"any", "*", 304},      {"another tag", "\"other\"", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = GetConfig(server, c.ifNoneMatch);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->get_header_value("ETag"), tag);
        // The body is empty exactly when the answer is 304.
        EXPECT_EQ(res->body.empty(), c.status == 304);
    }

    // An edit takes effect at once, under a new tag; the old tag no longer spares the body.
    server.SetConfig(R"({"ShowAdAtGameEnd": false})");
    auto edited = GetConfig(server, tag);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->status, 200);
    EXPECT_EQ(edited->body, R"({"ShowAdAtGameEnd":false})");
    EXPECT_NE(edited->get_header_value("ETag"), tag);

    // An edit that breaks the file keeps the last good one served, and says so in the log.
    server.SetConfig(R"({"ShowAdAtGameEnd": [}")");
    // The body expected is that of the previous edit, not of the file the server started with.
    auto broken = GetConfig(server);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 200);
    EXPECT_EQ(broken->body, R"({"ShowAdAtGameEnd":false})");
    bool logged = false;
    for (const auto& line : server.log()) logged |= line.find("is not served") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(ConfigTest, NoFileAnswersNotFound) {
    testing::GameServer server;
    auto none = GetConfig(server);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    server.SetConfig(R"({"IsRussia": false})");
    auto set = GetConfig(server);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    // Unlike a broken edit, this does not leave the last good configuration served.
    server.SetConfig("");
    auto removed = GetConfig(server);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->status, 404);
}

TEST(ConfigTest, OnlyFlatValuesAreAConfiguration) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {R"({"a": true, "b": 2, "c": -0.5, "d": "text"})", true},
        {R"({})", true},
        {R"({"a": null})", false},
        {R"({"a": {"b": 1}})", false},
        {R"({"a": [1]})", false},
        {R"([1])", false},
        {R"({"a": tru})", false},
        {R"({"": 1})", false},
    };
    // A value and an error exclude each other: accepted text leaves the error empty, refused text
    // must set it. An empty object passes, but an empty key does not.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(RemoteConfig::Normalize(c.text, &error).has_value(), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
}

// The first start copies the generated file into the data folder; later starts keep what the
// operator made of it, a removed file included.
TEST(ConfigTest, TheFirstStartServesTheGeneratedFile) {
    const std::string generated = TESSAVEL_BINARY_DIR "/content/RemoteConfig/remote-config.json";
    std::ifstream in(generated);
    ASSERT_TRUE(in) << "the content is generated with the build";
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    // The expected body is the normalized text, because that is what the server sends.
    const auto served = RemoteConfig::Normalize(text, &error);
    ASSERT_TRUE(served) << error;

    engine::testing::TempDir dir;
    ServerOptions options;
    // All three starts share this folder, which is how one start sees what the last one left.
    options.dataDir = dir.path();
    // Port 0 lets the system pick a free port, which is then read from srv.port().
    options.port = 0;
    options.configSeed = generated;
    options.log = [](const std::string&) {};
    // A failed ASSERT inside check returns only from that inner lambda, so Stop and join still
    // run. Without the join, destroying the running thread object would end the whole test
    // program.
    auto start = [&](auto check) {
        Server srv(options);
        std::thread loop([&] { srv.Run(); });
        httplib::Client client("127.0.0.1", srv.port());
        check(client.Get("/v1/config"));
        srv.Stop();
        loop.join();
    };
    start([&](const httplib::Result& res) {
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, *served);
    });
    const std::string operatorFile = dir / Server::kConfigFile;
    {
        // The inner block closes the stream, so the edit is written out before the next start
        // reads the file.
        std::ofstream edit(operatorFile, std::ios::trunc);
        edit << R"({"IsRussia": true})";
    }
    start([&](const httplib::Result& res) {
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, R"({"IsRussia":true})") << "an edited file is not copied over";
    });
    // A missing file alone must not make the server copy the generated one again; otherwise the
    // operator could never remove it.
    std::filesystem::remove(operatorFile);
    start([&](const httplib::Result& res) {
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << "a removed file stays removed";
    });
}

}  // namespace
}  // namespace server
