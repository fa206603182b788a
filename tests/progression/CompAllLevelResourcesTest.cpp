// The stage mode's resources: its three tables from the asset store (loaded once, a failed one
// answering false, text that is not JSON an empty table) and the stage board's bundle from a content
// server on 127.0.0.1 (downloaded on demand, refreshed at start-up when a newer one is published,
// nothing done offline).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/HttpContentFetcher.h"
#include "engine/assets/Sha256.h"
#include "engine/core/GameObject.h"
#include "progression/CompAllLevelTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own: it is the component on the root object that the manager and the
// tests run coroutines on.
struct Host : engine::Behaviour {};

constexpr const char* kLevelListFile = "Config/Levels/LevelList_7.txt";
constexpr const char* kLoopFile = "Config/CompAllLevelGamePlay/LoopConfig.txt";
constexpr const char* kRewardFile = "Config/CompAllLevelGamePlay/RewardMap.txt";
// The board's path inside the bundle archive, unlike the three tables above, which are written as
// plain files into the content folder.
constexpr const char* kBoardFile = "Main/CompAllLevelGamePlayUIPanel.prefab.json";

// Reads in binary mode, because the catalogue's size and hash are taken from these bytes. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Joins the stage manager, the asset store and a local content server. Publish changes what the
// server offers, LoadCatalog lets the store see it, and Ask or Refresh then drives the manager.
// The served and cached folders belong to the fixture, so they outlast a Restart.
class CompAllLevelResourcesTest : public CompAllLevelTest {
protected:
    // The host and the server must exist before Bind, which passes both on to the manager and the
    // store.
    void SetUp() override {
        CompAllLevelTest::SetUp();
        host_ = engine::GameObject::Create("Root")->AddComponent<Host>();
        server_ = std::make_unique<engine::testing::HttpTestServer>(served_.path());
        // Online: the facade reads the device's reachability every so often.
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        // Set together with the device's reachability, so the test does not depend on when the
        // next reading takes place.
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        Bind();
    }
    void TearDown() override {
        // The manager is reset while its host is still alive, since Init gave it a pointer to that
        // host.
        manager().ResetForTests();
        if (host_) engine::DestroyImmediate(host_->gameObject());
        // The store's fetcher before its client, the client before the server: idle connections
        // would hold the server's shutdown.
        engine::AssetStore::Instance().ResetForTests();
        client_.reset();
        server_.reset();
        CompAllLevelTest::TearDown();
    }

    // The manager on the root and the store on the content server, as start-up leaves them.
    void Bind() {
        manager().Init(host_.get());
        engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
        bundles.SetCacheFolder(cache_.path());
        bundles.SetContentUrl(server_->Url(""));
        // The fetcher gets a bare pointer to the client, so client_ must live until the store has
        // dropped the fetcher.
        bundles.AddFetcher(std::make_shared<engine::HttpContentFetcher>(client_.get()));
    }
    bool LoadCatalog() {
        auto catalog = engine::AssetStore::Instance().bundles().LoadCatalog();
        // Done is not enough, since a failed load finishes too. Tests call this again after each
        // change to the catalogue, or the store would go on using the old one.
        return StepUntil([&] { return catalog.IsDone(); }) && catalog.Succeeded();
    }
    // Publishes the board's bundle with `body` as its panel.
    void Publish(const std::string& body) {
        const std::string file = served_ / "comp_board.bundle";
        std::string error;
        ASSERT_TRUE(engine::BundleArchive::Write(file, {{kBoardFile, body}}, error)) << error;
        // Hashes the bytes as written to disk, so the catalogue matches what the server will send.
        // The version stays 1 for every publication; a new body shows in the hash.
        const std::string bytes = ReadAll(file);
        const nlohmann::json catalog = {
            {"version", 1},
            {"bundles",
             {{{"name", "comp_board"},
               {"file", "comp_board.bundle"},
               {"size", bytes.size()},
               {"sha256", engine::Sha256Hex(bytes)},
               {"files", {kBoardFile}}}}}};
        // The temporary stream closes at the end of the statement, so the catalogue is complete on
        // disk before any request for it.
        std::ofstream(served_ / "catalog.json") << catalog.dump();
    }
    // The board's bundle as cached (empty when it is not).
    std::string CachedBoard() const { return ReadAll(cache_ / "comp_board.bundle"); }

    // The three tables as JSON text: `levels` rows of the stage list, the 90-row loop table, the awards.
    void WriteTables(int levels) {
        // The values come from IdAt, RowOf and AwardOf, the same helpers the tests compare the
        // loaded tables with, so text and expectation cannot drift apart.
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < levels; ++i)
            list.push_back({{"ID", IdAt(i)}, {"LevelType", 7}, {"Charge", 0}, {"ImageBuildIn", 0}, {"Weight", 0}});
        WriteContent(kLevelListFile, list.dump());
        nlohmann::json loops = nlohmann::json::array();
        for (int r = 0; r < kLoopRows; ++r) {
            const CompLoopLevelConfig row = RowOf(r);
            loops.push_back({{"AwardId", row.AwardId},
                             {"ActivityLevelType", row.ActivityLevelType},
                             {"LevelDifficulty", row.LevelDifficulty},
                             {"GameMode", row.GameMode}});
        }
        WriteContent(kLoopFile, loops.dump());
        nlohmann::json awards = nlohmann::json::object();
        // Ten loops, one award entry each. The key is written as text because JSON object keys are
        // strings.
        for (int loop = 0; loop < 10; ++loop) {
            const ItemData item = AwardOf(loop);
            awards[std::to_string(AwardIdOf(loop))] = {
                {{"itemId", item.itemId}, {"itemNum", item.itemNum}, {"lastTime", 0}}};
        }
        WriteContent(kRewardFile, awards.dump());
    }

    // Calls LoadConfigAndCheckRes; the answer, if one came within the call.
    std::shared_ptr<std::optional<bool>> Ask() {
        // The callback holds its own share of the optional, so it can still write the answer after
        // Ask has returned. An empty optional means no answer yet, which lets tests tell an answer
        // within the call from a later one.
        auto answer = std::make_shared<std::optional<bool>>();
        manager().LoadConfigAndCheckRes([answer](bool ok) { *answer = ok; });
        return answer;
    }
    bool Answered(const std::shared_ptr<std::optional<bool>>& answer) {
        return StepUntil([&] { return answer->has_value(); });
    }
    // Runs the start-up refresh on the root; true once its callback ran.
    bool Refresh() {
        bool over = false;
        host_->StartCoroutine(manager().CheckRemoveOldAndDownloadNew([&over] { over = true; }));
        return StepUntil([&] { return over; });
    }
    // The record saved, dropped and loaded again, as on the next app start.
    void Restart() {
        // The pending save has to be written out before the manager is reset, or the new start
        // would load a record without the flag.
        frames_.StepSeconds(1.05f);
        ASSERT_TRUE(Drain());
        manager().ResetForTests();
        // Resetting the store also drops its root and its fetcher, so the content folder is added
        // again and Bind repeated. The cached bundle stays on disk, but the catalogue has to be
        // loaded again by the test.
        engine::AssetStore::Instance().ResetForTests();
        engine::AssetStore::Instance().AddRoot(content_.path());
        Bind();
        ASSERT_TRUE(Load());
    }

    engine::Ref<Host> host_;
    engine::testing::TempDir served_;
    engine::testing::TempDir cache_;
    std::unique_ptr<engine::testing::HttpTestServer> server_;
    std::unique_ptr<engine::HttpClient> client_ = std::make_unique<engine::HttpClient>();
};

TEST_F(CompAllLevelResourcesTest, EverythingReadyAnswersTrueWithinTheCall) {
    SetTables(22);
    ASSERT_TRUE(Load());
    // Tables in memory and the flag set leave nothing to fetch, so the callback runs before Ask
    // returns.
    manager().SetResDownloadOver(true);
    auto answer = Ask();
    ASSERT_TRUE(answer->has_value()) << "no frame is waited for";
    EXPECT_TRUE(**answer);
}

TEST_F(CompAllLevelResourcesTest, TablesLoadedAndTheBundleCachedAnswerTrueAFrameLater) {
    Publish(R"({"name": "CompAllLevelGamePlayUIPanel"})");
    ASSERT_TRUE(LoadCatalog());
    ASSERT_TRUE(Load());
    bool downloaded = false;
    // Sets downloaded only from a successful result, so a failed download ends in a timeout and
    // not in a false pass.
    host_->StartCoroutine(manager().DownloadResCoroutine(Manager::kBoardBundleKey, [&](bool ok) { downloaded = ok; }));
    ASSERT_TRUE(StepUntil([&] { return downloaded; }));
    ASSERT_FALSE(manager().ResDownloadOver()) << "a bare download does not set the flag";
    SetTables(22);

    auto answer = Ask();
    EXPECT_FALSE(answer->has_value()) << "the routine answers on a later frame";
    ASSERT_TRUE(Answered(answer));
    EXPECT_TRUE(**answer);
    EXPECT_TRUE(manager().ResDownloadOver());
    EXPECT_TRUE(manager().HasPendingSave());
    // The first answer has set the flag, so the second question must be answered within the call
    // and without a single request to the server.
    const int requests = server_->requestCount();
    auto again = Ask();
    ASSERT_TRUE(again->has_value());
    EXPECT_TRUE(**again);
    EXPECT_EQ(server_->requestCount(), requests);
}

TEST_F(CompAllLevelResourcesTest, TheTablesLoadFromTheStoreAndTheBundleDownloads) {
    WriteTables(22);
    Publish(R"({"name": "CompAllLevelGamePlayUIPanel"})");
    ASSERT_TRUE(LoadCatalog());
    ASSERT_TRUE(Load());
    // Makes sure the bundle is really absent, so that finding the board afterwards proves the
    // download.
    ASSERT_FALSE(engine::AssetStore::Instance().Exists(Manager::kBoardBundleKey));

    auto answer = Ask();
    ASSERT_TRUE(Answered(answer));
    EXPECT_TRUE(**answer);
    EXPECT_TRUE(manager().ResDownloadOver());
    EXPECT_TRUE(engine::AssetStore::Instance().Exists(Manager::kBoardBundleKey));
    ASSERT_NE(manager().levelsConfig(), nullptr);
    ASSERT_EQ(manager().levelsConfig()->size(), 22u);
    EXPECT_EQ((*manager().levelsConfig())[3], (LevelInfoBaseData{IdAt(3), 7, 0, 0, 0}));
    ASSERT_NE(manager().loopConfig(), nullptr);
    ASSERT_EQ(manager().loopConfig()->size(), size_t(kLoopRows));
    // Row 45 is five times nine, the first row of the sixth loop, so it checks a row deep in the
    // table and not just the start.
    EXPECT_EQ((*manager().loopConfig())[45], RowOf(45));
    ASSERT_NE(manager().awardConfig(), nullptr);
    EXPECT_EQ(manager().awardConfig()->at(AwardIdOf(4)), std::vector<ItemData>{AwardOf(4)});
}

TEST_F(CompAllLevelResourcesTest, AMissingTableAnswersFalseAndKeepsTheOthers) {
    struct Case {
        const char* missing;
        const char* logged;
    };
    const Case cases[] = {
        {kLevelListFile, "关通关玩法关卡配置 加载失败"},
        {kLoopFile, "关通关玩法循环配置 加载失败"},
        {kRewardFile, "关通关玩法奖励配置 加载失败"},
    };
    ASSERT_TRUE(Load());
    // With the board already marked as present, only the missing table can make the answer false.
    manager().SetResDownloadOver(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // All three tables are emptied for each case, otherwise those loaded by the case before
        // would count as ready and the missing file would never be asked for.
        manager().SetTablesForTests(nullptr, nullptr, nullptr);
        WriteTables(22);
        fs::remove(content_ / c.missing);
        // The store is refreshed after the file is removed, so that it works from the folder as it
        // now stands.
        engine::AssetStore::Instance().Refresh();
        engine::testing::LogCapture errors(engine::testing::LogCapture::ErrorsOnly);
        auto answer = Ask();
        ASSERT_TRUE(Answered(answer));
        EXPECT_FALSE(**answer);
        EXPECT_TRUE(errors.Has(c.logged));
        const bool levels = c.missing == std::string(kLevelListFile);
        const bool loops = c.missing == std::string(kLoopFile);
        const bool awards = c.missing == std::string(kRewardFile);
        // Together the three checks demand that exactly the missing table is null: one failure
        // must not throw away the two that loaded.
        EXPECT_EQ(manager().levelsConfig() == nullptr, levels);
        EXPECT_EQ(manager().loopConfig() == nullptr, loops);
        EXPECT_EQ(manager().awardConfig() == nullptr, awards);

        // Once the table is there, only it is loaded.
        WriteTables(22);
        auto again = Ask();
        ASSERT_TRUE(Answered(again));
        EXPECT_TRUE(**again);
    }
}

TEST_F(CompAllLevelResourcesTest, TextThatIsNotJsonGivesAnEmptyTableThatCountsAsLoaded) {
    ASSERT_TRUE(Load());
    manager().SetResDownloadOver(true);
    WriteTables(22);
    // Written after WriteTables, which would otherwise replace the broken text with a good table.
    WriteContent(kLoopFile, "{ not json");
    auto answer = Ask();
    ASSERT_TRUE(Answered(answer));
    EXPECT_TRUE(**answer);
    // Not null but empty: null would mean not loaded, and the answer above would then have been
    // false.
    ASSERT_NE(manager().loopConfig(), nullptr);
    EXPECT_TRUE(manager().loopConfig()->empty());
    EXPECT_EQ(manager().levelsConfig()->size(), 22u);
}

// A board the content server does not publish (the size query fails) or cannot send answers
// false and leaves the flag alone; the next call starts over.
TEST_F(CompAllLevelResourcesTest, ABoardBundleThatCannotBeHadAnswersFalse) {
    struct Case {
        const char* name;
        std::function<void()> breakIt, mendIt;
        const char* logged;  // an error the failure logs, or null
    };
    // Kept in a named string because the case below stores only its c_str(), which must stay valid
    // through the loop.
    const std::string failed = std::string("Comp资源 ") + Manager::kBoardBundleKey + " 下载失败";
    const Case cases[] = {
        {"not in the catalogue", [&] { std::ofstream(served_ / "catalog.json") << R"({"version": 1, "bundles": []})"; },
         [&] { Publish(R"({"name": "CompAllLevelGamePlayUIPanel"})"); }, nullptr},
        {"download fails", [&] { server_->SetStatus("comp_board.bundle", 500); }, [&] { server_->Reset(); },
         failed.c_str()},
    };
    ASSERT_TRUE(Load());
    SetTables(22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with a successful download, so both the flag and the cached bundle
        // are cleared; with either left, this case would not need the server.
        manager().SetResDownloadOver(false);
        engine::AssetStore::Instance().bundles().ClearAllCache();
        Publish(R"({"name": "CompAllLevelGamePlayUIPanel"})");
        // Comes after Publish, which would overwrite the emptied catalogue, and before
        // LoadCatalog, so the store sees the broken state.
        c.breakIt();
        ASSERT_TRUE(LoadCatalog());
        engine::testing::LogCapture errors(engine::testing::LogCapture::ErrorsOnly);
        auto answer = Ask();
        ASSERT_TRUE(Answered(answer));
        EXPECT_FALSE(**answer);
        EXPECT_FALSE(manager().ResDownloadOver());
        if (c.logged) {
            EXPECT_TRUE(errors.Has(c.logged));
        }

        c.mendIt();
        // Loaded again because the first case is mended through a new catalogue, which the store
        // does not know until it reads it.
        ASSERT_TRUE(LoadCatalog());
        auto again = Ask();
        ASSERT_TRUE(Answered(again));
        EXPECT_TRUE(**again);
        EXPECT_TRUE(manager().ResDownloadOver());
    }
}

TEST_F(CompAllLevelResourcesTest, ANewerBundleBetweenTwoStartsIsDownloadedAgain) {
    Publish(R"({"name": "first"})");
    ASSERT_TRUE(LoadCatalog());
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(manager().ResDownloadOver()) << "an online start fetches the board whatever the path";
    EXPECT_NE(CachedBoard().find("first"), std::string::npos);

    // The same catalogue at the next start: nothing to fetch.
    Restart();
    ASSERT_TRUE(LoadCatalog());
    // Counted after the catalogue has loaded, so its own request is left out and any increase
    // would come from the refresh.
    const int requests = server_->requestCount();
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(manager().ResDownloadOver());
    EXPECT_EQ(server_->requestCount(), requests);

    // A newer board published before the start after that.
    Publish(R"({"name": "second"})");
    Restart();
    // The saved flag is still true although a newer board has been published, so the flag alone
    // does not prove that the cached bundle is current; the refresh has to compare it.
    ASSERT_TRUE(manager().ResDownloadOver());
    ASSERT_TRUE(LoadCatalog());
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(manager().ResDownloadOver());
    const std::string cached = CachedBoard();
    EXPECT_EQ(cached.find("first"), std::string::npos) << "the old bundle is gone";
    EXPECT_NE(cached.find("second"), std::string::npos);
    Restart();
    EXPECT_TRUE(manager().ResDownloadOver()) << "the flag is saved";
}

TEST_F(CompAllLevelResourcesTest, AnOfflineStartCallsBackAtOnce) {
    Publish(R"({"name": "CompAllLevelGamePlayUIPanel"})");
    ASSERT_TRUE(LoadCatalog());
    ASSERT_TRUE(Load());
    // The network goes away only after the catalogue has loaded, so the refresh has something it
    // could fetch and being offline is the one thing that stops it.
    device_.f.reach = platform::NetworkReachability::NotReachable;
    GameDataManager::Instance().KeepGameData.SetHaveInternet(false);
    const int requests = server_->requestCount();
    bool over = false;
    host_->StartCoroutine(manager().CheckRemoveOldAndDownloadNew([&over] { over = true; }));
    // Checked before any frame is stepped: the coroutine has to reach its callback in the part
    // that runs inside StartCoroutine. The half second after it gives a late request time to show
    // up in the count.
    EXPECT_TRUE(over);
    frames_.StepSeconds(0.5f);
    EXPECT_FALSE(manager().ResDownloadOver());
    EXPECT_EQ(server_->requestCount(), requests);
}

TEST_F(CompAllLevelResourcesTest, WithoutARootTheAnswerIsFalseAtOnce) {
    SetTables(22);
    ASSERT_TRUE(Load());
    // The tables are there but the board's flag is not set, so the manager would need a coroutine
    // to go on. Without a host to run one, it must answer false within the call and not leave the
    // caller waiting.
    manager().Init(nullptr);
    auto answer = Ask();
    ASSERT_TRUE(answer->has_value());
    EXPECT_FALSE(**answer);
}

}  // namespace
}  // namespace tessavel::testing
