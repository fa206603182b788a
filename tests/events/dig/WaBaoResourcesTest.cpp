// The dig event's readiness gate against a content server on 127.0.0.1: offline it answers false
// and fetches nothing; art already cached is checked once and then ready; art changed on the
// server is dropped and fetched again; one download runs at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "WaBaoFixture.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/HttpContentFetcher.h"
#include "engine/assets/Sha256.h"
#include "engine/core/GameObject.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// Runs the readiness gate for real: `Publish` puts a sticker bundle and a catalog with its size
// and hash into a served folder, and the asset store fetches it over HTTP into a cache folder.
// `Gate` then asks the manager and steps frames until it answers. The outcome depends on the
// device's reachability, the two check flags in KeepGameData, the downloaded themes in the record
// and the cached file, and the tests vary these. Those flags sit in a singleton, so they are set
// before each test and put back after it.
struct Host : engine::Behaviour {};

// The file inside the bundle for sticker 1.1 of theme 10000; the bundle and its catalog entry must
// use the same name.
constexpr const char* kSticker = "Textures/Texture/WaBaoItem/10000/1.1.png";

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes exact, which the size and hash in the catalog depend on. A file
    // that does not exist reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class WaBaoResourcesTest : public WaBaoTest {
protected:
    void SetUp() override {
        WaBaoTest::SetUp();
        // The manager runs its coroutines on this component, so it has to live on a real game
        // object until TearDown.
        host_ = engine::GameObject::Create("Root")->AddComponent<Host>();
        server_ = std::make_unique<engine::testing::HttpTestServer>(served_.path());
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        // A new run of the app: the art is checked before its first use.
        Keep().CheckWaBaoRes = true;
        Keep().InCheckWaBaoRes = false;
        Dig().Init(host_.get());
        engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
        bundles.SetCacheFolder(cache_.path());
        bundles.SetContentUrl(server_->Url(""));
        bundles.AddFetcher(std::make_shared<engine::HttpContentFetcher>(client_.get()));
        WriteContent("Config/WaBao/WaBaoItemList_10000.txt",
                     R"([{"ID":"1.1","CellCount":1,"IconScale":1,"IconRot":0,"ParticleScale":1,"Key":7101}])");
        // One 1 x 1 row serves as both the level list and the library, enough for the tables to
        // load so that only the art decides the gate's answer.
        const std::string rows =
            R"([{"Level":1,"RowCount":1,"ColumnCount":1,"CellList":[{"ID":"1.1","CoverCount":1}],)"
            R"("AwardList":[],"TieZhiDic":{"1.1":{"X":0,"Y":0,"rotation":0,"scale":1}}}])";
        WriteContent("Config/WaBao/WaBaoLevelList_10000.txt", rows);
        WriteContent("Config/WaBao/WaBaoLibrary_10000.txt", rows);
    }
    void TearDown() override {
        // The manager lets go first, while its host still exists. The store is reset before the
        // client is released because the fetcher was built on the raw client pointer, and the
        // server goes last so that nothing is still talking to it.
        Dig().ResetForTests();
        if (host_) engine::DestroyImmediate(host_->gameObject());
        engine::AssetStore::Instance().ResetForTests();
        client_.reset();
        server_.reset();
        Keep().CheckWaBaoRes = false;
        Keep().InCheckWaBaoRes = false;
        WaBaoTest::TearDown();
    }
    static KeepGameData& Keep() { return GameDataManager::Instance().KeepGameData; }

    // Publishes the theme's sticker bundle with `body` as the art of sticker 1.1.
    void Publish(const std::string& body) {
        const std::string file = served_ / "wabao_10000.bundle";
        std::string error;
        ASSERT_TRUE(engine::BundleArchive::Write(file, {{kSticker, body}}, error)) << error;
        // The size and hash are taken from the file as written, so the catalog always matches the
        // bytes being served.
        const std::string bytes = ReadAll(file);
        const nlohmann::json catalog = {{"version", 1},
                                        {"bundles",
                                         {{{"name", "wabao_10000"},
                                           {"file", "wabao_10000.bundle"},
                                           {"size", bytes.size()},
                                           {"sha256", engine::Sha256Hex(bytes)},
                                           {"files", {kSticker}}}}}};
        // The temporary stream closes at the end of the statement, so the catalog is complete on
        // disk before it is requested.
        std::ofstream(served_ / "catalog.json") << catalog.dump();
        // The store knows of a new bundle only through its catalog, so each publish loads it
        // again.
        auto loaded = engine::AssetStore::Instance().bundles().LoadCatalog();
        ASSERT_TRUE(StepUntil([&] { return loaded.IsDone(); }));
        ASSERT_TRUE(loaded.Succeeded());
    }
    // The tests look for the art's text in this file, which relies on the archive storing its
    // contents uncompressed.
    std::string Cached() const { return ReadAll(cache_ / "wabao_10000.bundle"); }

    // The gate's answer, stepping frames until it comes.
    std::optional<bool> Gate() {
        std::optional<bool> answer;
        Dig().LoadConfigAndCheckRes(10000, [&answer](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    engine::Ref<Host> host_;
    // Members are destroyed in reverse order, so the folders outlive the server and the client
    // that use them.
    engine::testing::TempDir served_;
    engine::testing::TempDir cache_;
    std::unique_ptr<engine::testing::HttpTestServer> server_;
    std::unique_ptr<engine::HttpClient> client_ = std::make_unique<engine::HttpClient>();
};

TEST_F(WaBaoResourcesTest, OfflineTheGateAnswersFalseUntilTheNetworkIsBack) {
    Publish("art one");
    // Counted after Publish, whose catalog load has already reached the server.
    const int requests = server_->requestCount();
    device_.f.reach = platform::NetworkReachability::NotReachable;
    // The second try shows that a refused gate leaves the flags as they were, so the check is
    // still due and none is marked as running.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(Gate(), false);
        EXPECT_TRUE(Keep().CheckWaBaoRes) << "still to be checked";
        EXPECT_FALSE(Keep().InCheckWaBaoRes);
        EXPECT_FALSE(Dig().BaseResDownloadOver());
        EXPECT_FALSE(Dig().HasPendingCheckReceiver());
    }
    EXPECT_EQ(server_->requestCount(), requests) << "nothing fetched offline";

    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_EQ(Gate(), true) << "the check fetches the art, then the gate runs again and loads the tables";
    EXPECT_TRUE(Dig().IsReady(10000));
    EXPECT_TRUE(Dig().TablesHeld());
    EXPECT_FALSE(Keep().CheckWaBaoRes);
    EXPECT_EQ(Cached().find("art one") != std::string::npos, true);
}

TEST_F(WaBaoResourcesTest, CachedArtIsCheckedOnceAndThenReady) {
    Publish("art one");
    ASSERT_EQ(Gate(), true);
    // The next run of the app: the art is on the device and unchanged.
    const WaBaoSaveData kept = *Dig().record();
    Dig().ResetForTests();
    Dig().SetRecordForTests(std::make_unique<WaBaoSaveData>(kept));
    Dig().Init(host_.get());
    Keep().CheckWaBaoRes = true;
    const int requests = server_->requestCount();
    EXPECT_EQ(Gate(), true);
    EXPECT_EQ(server_->requestCount(), requests) << "no download for art already cached";
    EXPECT_FALSE(Keep().CheckWaBaoRes);
    std::optional<bool> again;
    Dig().LoadConfigAndCheckRes(10000, [&again](bool ok) { again = ok; });
    // No frame is stepped here, unlike in Gate, so the callback must already have run.
    EXPECT_EQ(again, true) << "ready and held: answered within the call";
}

TEST_F(WaBaoResourcesTest, ArtChangedOnTheServerIsDroppedAndFetchedAgain) {
    Publish("art one");
    ASSERT_EQ(Gate(), true);
    // The same file name with other bytes gives a new hash in the catalog, and that is what marks
    // the cached copy as outdated.
    Publish("art two, redrawn");
    // Without this the gate would count the art as already checked this run and keep the old
    // bundle.
    Keep().CheckWaBaoRes = true;
    EXPECT_EQ(Gate(), true);
    EXPECT_TRUE(Dig().IsReady(10000));
    const std::string cached = Cached();
    EXPECT_EQ(cached.find("art one"), std::string::npos) << "the old bundle is gone";
    EXPECT_NE(cached.find("art two"), std::string::npos);
}

TEST_F(WaBaoResourcesTest, OneDownloadAtATime) {
    Publish("art one");
    std::optional<bool> first, second;
    host_->StartCoroutine(Dig().DownloadResCoroutine(WaBaoManager::ProbeKey(10000), [&first](bool ok) { first = ok; }));
    // Holds right after the start, because the coroutine runs up to its first wait inside
    // StartCoroutine; the second request therefore meets a download in progress.
    ASSERT_TRUE(Dig().IsDownloading());
    host_->StartCoroutine(Dig().DownloadResCoroutine(WaBaoManager::ProbeKey(10000), [&second](bool ok) { second = ok; }));
    EXPECT_EQ(second, false) << "refused at once";
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first, true);
    // The download flag must be released at the end, or later downloads would be refused as well.
    EXPECT_FALSE(Dig().IsDownloading());
}

TEST_F(WaBaoResourcesTest, AGateWhileACheckRunsAnswersFalseAtOnce) {
    Publish("art one");
    std::optional<bool> first;
    Dig().LoadConfigAndCheckRes(10000, [&first](bool ok) { first = ok; });
    // Waits until the first gate has begun its check, so the second call surely lands in the
    // middle of it.
    ASSERT_TRUE(StepUntil([] { return Keep().InCheckWaBaoRes; }));
    std::optional<bool> second;
    Dig().LoadConfigAndCheckRes(10000, [&second](bool ok) { second = ok; });
    EXPECT_EQ(second, false);
    // The refused call must not take over the first one's callback: the first gate still gets its
    // own answer.
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first, true);
}

// Checked this run but the theme missing (its download failed): false now, fetched behind.
TEST_F(WaBaoResourcesTest, AMissingThemeIsFetchedBehindAFalseAnswer) {
    Publish("art one");
    Keep().CheckWaBaoRes = false;
    // The base art counts as downloaded and no check is due, so what is lacking is the theme's
    // entry in the record's list.
    Dig().SetBaseResDownloadOver(true);
    EXPECT_EQ(Gate(), false);
    // Nobody calls the gate again here: stepping frames alone lets the download started by the
    // refused call finish and mark the theme as ready.
    ASSERT_TRUE(StepUntil([] { return WaBaoManager::Instance().IsReady(10000); }));
    EXPECT_EQ(Gate(), true);
}

}  // namespace
}  // namespace tessavel::testing
