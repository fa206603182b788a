// The merge theme's bundles from a content server on 127.0.0.1: the gate's first request of a run
// (online, offline, while the check runs), a theme not downloaded yet, a newer bundle published,
// a size query that fails, and one download at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "NewMergeFixture.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/HttpContentFetcher.h"
#include "engine/assets/Sha256.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// Publish spells this number out in the bundle's name, its file and the version text's path, so a
// change here has to be made there too.
constexpr int kTheme = 20001;

// Adds nothing to Behaviour; it is there so that Init can be given a component that lives on a
// real object.
struct MergeHost : engine::Behaviour {};

// Binary mode keeps the bytes exact for the hash and the size. A file that cannot be opened reads
// as an empty string, so presence is asked through Cached instead.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the real download path between two folders: Publish writes the bundle and catalogue into
// served_, the server offers them over HTTP, and the asset store keeps what it fetched in cache_.
// Comparing the two folders shows what was fetched.
class NewMergeResourcesTest : public NewMergeTest {
protected:
    // The order matters: the cache folder, the address and the fetcher are set before the
    // catalogue is asked for, and Publish has to put that catalogue on the server first.
    void SetUp() override {
        NewMergeTest::SetUp();
        RunMerge(kTheme);
        platform::Device::Install(&device_);
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        host_ = engine::GameObject::Create("Root")->AddComponent<MergeHost>();
        server_ = std::make_unique<engine::testing::HttpTestServer>(served_.path());
        Merge().Init(host_.get());
        engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
        bundles.SetCacheFolder(cache_.path());
        bundles.SetContentUrl(server_->Url(""));
        bundles.AddFetcher(std::make_shared<engine::HttpContentFetcher>(client_.get()));
        // A check due and none running is the state at the start of a run, which the first request
        // of a test relies on.
        Keep().CheckMergeRes = true;
        Keep().InCheckMergeRes = false;
        FreshRecord();
        Publish("v1");
        ASSERT_TRUE(LoadCatalog());
    }
    // Goes from the users to what they use. The manager is reset before its host is destroyed, the
    // asset store before the client its fetcher points to, and the client before the server. The
    // fake device is taken out while it still exists.
    void TearDown() override {
        Merge().ResetForTests();
        if (host_) engine::DestroyImmediate(host_->gameObject());
        engine::AssetStore::Instance().ResetForTests();
        client_.reset();
        server_.reset();
        platform::Device::Install(nullptr);
        // These flags live in the game data singleton and outlast the test, so they are put back
        // for the next one.
        Keep().CheckMergeRes = Keep().InCheckMergeRes = false;
        NewMergeTest::TearDown();
    }

    static KeepGameData& Keep() { return GameDataManager::Instance().KeepGameData; }

    // The theme's bundle, its tables and one picture marked with `version`, and the catalogue.
    void Publish(const std::string& version) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& [path, text] : TableTexts(kTheme)) files.emplace_back(path, text);
        // This text is the one thing that differs between two published versions, so "v1" and "v2"
        // give bundles with different bytes and therefore different hashes.
        files.emplace_back("Textures/Texture/NewMerge/20001/version.txt", version);
        const fs::path file = served_ / "newmerge_20001.bundle";
        std::string error;
        ASSERT_TRUE(engine::BundleArchive::Write(file.string(), files, error)) << error;
        // Read back from the written file, so that the size and hash in the catalogue describe
        // exactly the bytes the server will send.
        const std::string bytes = ReadBytes(file);
        nlohmann::json names = nlohmann::json::array();
        for (const auto& [path, text] : files) names.push_back(path);
        const nlohmann::json catalog = {{"version", 1},
                                        {"bundles",
                                         {{{"name", "newmerge_20001"},
                                           {"file", "newmerge_20001.bundle"},
                                           {"size", bytes.size()},
                                           {"sha256", engine::Sha256Hex(bytes)},
                                           {"files", names}}}}};
        // The stream is a temporary and closes at the end of the statement, so the catalogue is
        // complete on disk before anyone can ask for it.
        std::ofstream(served_ / "catalog.json") << catalog.dump();
    }
    bool LoadCatalog() {
        auto catalog = engine::AssetStore::Instance().bundles().LoadCatalog();
        // False both when the wait runs out and when the load ends in failure; Succeeded is read
        // only once the load is done.
        return StepUntil([&] { return catalog.IsDone(); }) && catalog.Succeeded();
    }
    std::string CachedBundle() const { return ReadBytes(cache_ / "newmerge_20001.bundle"); }
    bool Cached() const { return fs::exists(cache_ / "newmerge_20001.bundle"); }

    // The answer has three states: unset while none has come, then true or false. Reading it right
    // after the call thus tells a refusal at once from a request still waiting. It is shared with
    // the callback, which may run many frames after this function returns.
    std::shared_ptr<std::optional<bool>> Ask() {
        auto answer = std::make_shared<std::optional<bool>>();
        Merge().LoadConfigAndCheckRes(kTheme, [answer](bool ok) { *answer = ok; });
        return answer;
    }
    bool Answered(const std::shared_ptr<std::optional<bool>>& answer) {
        return StepUntil([&] { return answer->has_value(); });
    }
    // The theme downloaded and checked once already, as a run before this one leaves it.
    void DownloadedBefore() {
        bool done = false, ok = false;
        // Calls the download directly and not through the gate, so CheckMergeRes stays true and
        // the test's own first request still meets the check. The flag is set here because IsReady
        // needs it beside the downloaded theme.
        Merge().SetBaseResDownloadOver(true);
        Merge().CheckDownloadThemeRes(kTheme, [&](bool r) {
            done = true;
            ok = r;
        });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        ASSERT_TRUE(ok);
        ASSERT_TRUE(Cached());
        ASSERT_TRUE(Merge().IsReady(kTheme));
    }

    platform::testing::FakeDeviceInfo device_;
    engine::Ref<MergeHost> host_;
    TempFolder served_;
    TempFolder cache_;
    std::unique_ptr<engine::testing::HttpTestServer> server_;
    std::unique_ptr<engine::HttpClient> client_ = std::make_unique<engine::HttpClient>();
};

TEST_F(NewMergeResourcesTest, TheFirstRequestOnlineWithTheThemeCurrentLoadsTheTables) {
    DownloadedBefore();
    auto answer = Ask();
    // Read before any frame is stepped: the check is marked as running within the call itself.
    EXPECT_TRUE(Keep().InCheckMergeRes);
    ASSERT_TRUE(Answered(answer));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_FALSE(Keep().CheckMergeRes) << "checked for this run";
    EXPECT_FALSE(Keep().InCheckMergeRes);
    EXPECT_TRUE(Merge().AllTablesLoaded());
    EXPECT_FALSE(Merge().HasRemoveOldResCallback());
    // The rest of the run answers at once.
    auto again = Ask();
    // No waiting here: with the check done and the tables held, the callback has to run inside
    // Ask, or the answer would still be unset.
    EXPECT_EQ(*again, std::optional<bool>(true));
}

TEST_F(NewMergeResourcesTest, OfflineTheRequestIsRefusedAndTheCheckStaysDue) {
    DownloadedBefore();
    // The theme is downloaded and ready, so the refusal comes from the missing network alone. The
    // check must stay due and the cache untouched, or the request made once online could not pass.
    device_.f.reach = platform::NetworkReachability::NotReachable;
    auto answer = Ask();
    EXPECT_EQ(*answer, std::optional<bool>(false)) << "at once";
    EXPECT_TRUE(Keep().CheckMergeRes);
    EXPECT_FALSE(Keep().InCheckMergeRes);
    EXPECT_TRUE(Cached());
    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    auto online = Ask();
    ASSERT_TRUE(Answered(online));
    EXPECT_EQ(*online, std::optional<bool>(true));
    EXPECT_FALSE(Keep().CheckMergeRes);
}

TEST_F(NewMergeResourcesTest, ARequestWhileTheCheckRunsIsRefusedAndTheFirstStillAnswers) {
    DownloadedBefore();
    auto first = Ask();
    // Makes sure the second request really falls within the check; otherwise its refusal would
    // prove nothing.
    ASSERT_TRUE(Keep().InCheckMergeRes);
    auto second = Ask();
    EXPECT_EQ(*second, std::optional<bool>(false));
    ASSERT_TRUE(Answered(first));
    EXPECT_EQ(*first, std::optional<bool>(true));
}

TEST_F(NewMergeResourcesTest, ARequestWhileAnotherWaitsForTheCheckIsAnsweredToo) {
    DownloadedBefore();
    std::optional<bool> startupWait;
    Merge().SetRemoveOldResCallback([&](bool ok) {
        Merge().SetRemoveOldResCallback({});
        startupWait = ok;
    });
    // With a callback already waiting for the check, the request gets false at once. The waiting
    // callback still receives the check's result in a later frame, and a request after that is
    // answered true.
    auto request = Ask();
    EXPECT_EQ(*request, std::optional<bool>(false)) << "refused, not left waiting";
    ASSERT_TRUE(StepUntil([&] { return startupWait.has_value(); }));
    EXPECT_EQ(startupWait, std::optional<bool>(true));
    auto again = Ask();
    ASSERT_TRUE(Answered(again));
    EXPECT_EQ(*again, std::optional<bool>(true));
}

TEST_F(NewMergeResourcesTest, AThemeNotDownloadedIsFetchedInTheBackground) {
    // Turns the check off, so the request goes straight to the question whether the theme is
    // there.
    Keep().CheckMergeRes = false;
    auto answer = Ask();
    EXPECT_EQ(*answer, std::optional<bool>(false)) << "at once";
    EXPECT_TRUE(Merge().IsDownloading());
    // A second download is refused while the first runs.
    std::optional<bool> refused;
    // Another theme, 20003, is asked for, so the refusal is about the download in progress and not
    // about a repeated request for the same theme.
    Merge().CheckDownloadThemeRes(kTheme + 2, [&](bool ok) { refused = ok; });
    EXPECT_EQ(refused, std::optional<bool>(false));
    ASSERT_TRUE(StepUntil([] { return !NewMergeManager::Instance().IsDownloading(); }));
    EXPECT_TRUE(Cached());
    // Not ready until a check has started once; the record keeps the theme as downloaded.
    ASSERT_NE(Merge().record()->ThemeDownloadResList, std::nullopt);
    EXPECT_EQ(*Merge().record()->ThemeDownloadResList, NewMergeIdList{kTheme});
    Merge().SetBaseResDownloadOver(true);
    auto later = Ask();
    ASSERT_TRUE(Answered(later));
    EXPECT_EQ(*later, std::optional<bool>(true));
}

TEST_F(NewMergeResourcesTest, ANewerBundleClearsTheCacheAndIsFetchedAgain) {
    DownloadedBefore();
    const std::string old = CachedBundle();
    // The new catalogue is loaded as well: its hash no longer fits the cached bundle, and that
    // difference is what the check has to notice.
    Publish("v2");
    ASSERT_TRUE(LoadCatalog());
    auto answer = Ask();
    ASSERT_TRUE(Answered(answer));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    EXPECT_NE(CachedBundle(), old);
    EXPECT_EQ(CachedBundle(), ReadBytes(served_ / "newmerge_20001.bundle"));
    // Exactly one entry: fetching the theme again must neither lose it from the list nor add it
    // twice.
    EXPECT_EQ(*Merge().record()->ThemeDownloadResList, NewMergeIdList{kTheme});
    EXPECT_FALSE(Keep().CheckMergeRes);
}

TEST_F(NewMergeResourcesTest, AFailedSizeQueryKeepsTheCacheAndTriesAgainLater) {
    DownloadedBefore();
    const std::string cached = CachedBundle();
    // A catalogue that no longer names the theme: the size of its key cannot be told.
    std::string error;
    // The text parses as a valid catalogue, so the call succeeds; only the theme's entry is gone.
    ASSERT_TRUE(engine::AssetStore::Instance().bundles().SetCatalog(R"({"version":1,"bundles":[]})", error)) << error;
    auto answer = Ask();
    ASSERT_TRUE(Answered(answer));
    EXPECT_EQ(*answer, std::optional<bool>(false));
    EXPECT_EQ(CachedBundle(), cached) << "the cached bundle stays";
    // A size that cannot be told must not count as a newer bundle: the request is refused, but the
    // download record and the cached bytes stay, and the check remains due.
    EXPECT_TRUE(Merge().IsReady(kTheme));
    EXPECT_TRUE(Keep().CheckMergeRes) << "due again";
    EXPECT_FALSE(Keep().InCheckMergeRes);
    // With the catalogue back, the next request checks and passes.
    ASSERT_TRUE(LoadCatalog());
    auto again = Ask();
    ASSERT_TRUE(Answered(again));
    EXPECT_EQ(*again, std::optional<bool>(true));
    // The bytes are still the first download's, since the restored catalogue describes the same
    // bundle.
    EXPECT_EQ(CachedBundle(), cached);
}

}  // namespace
}  // namespace tessavel::testing
