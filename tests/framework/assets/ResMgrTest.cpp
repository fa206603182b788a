// Decoration-scene bundles over a real bundle catalogue served from a file:// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ResMgr.h"
#include "support/ResMgrStandInHost.h"
#include "support/TempDir.h"

namespace {

using tessavel::ResMgr;
using tessavel::ResMgrStandInHost;

// Binary mode keeps the bytes as they lie on disk, since the caller takes the size and sha256 of
// the result. A file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The server folder plays the content host and the save folder receives the cache, so a download
// is a file copied between two temporary folders as frames are stepped. Members are destroyed in
// reverse order, so the host and the store go before the folders they work on.
class ResMgrTest : public ::testing::Test {
protected:
    // The order matters: the catalogue has to exist on disk before the store is pointed at it and
    // loads it, and the manager needs its host and bundles before a test calls it.
    void SetUp() override {
        tessavel::EventManager::Instance().Destroy();
        Publish(1);
        store.bundles().SetContentUrl("file://" + server.path() + "/");
        store.bundles().SetCacheFolder(save / "Bundles");
        auto catalog = store.bundles().LoadCatalog();
        StepUntil([&] { return catalog.IsDone(); });
        // A fatal assertion inside StepUntil leaves only that helper, so the outcome is asserted
        // again here to stop the set-up itself.
        ASSERT_TRUE(catalog.Succeeded()) << catalog.Error();
        mgr = engine::GameObject::Create("ResMgr")->AddComponent<ResMgr>();
        mgr->SetHost(&host);
        mgr->SetBundles(&store.bundles());
    }
    // Runs before the fixture's members are destroyed, so the manager that was given pointers to
    // host and store is reset while both still exist.
    void TearDown() override {
        ResMgr::ResetForTests();
        tessavel::EventManager::Instance().Destroy();
    }

    // One bundle per scene and per cover, chapters 3 to 59, at content version `version`.
    void Publish(int version, int onlyChapter = 0) {
        nlohmann::json catalog = {{"version", 1}, {"bundles", nlohmann::json::array()}};
        for (int id = 3; id <= 59; ++id) {
            const std::string n = std::to_string(id);
            // Publish(2, 3) writes version 2 for chapter 3 and version 1 for the other chapters,
            // whose contents therefore stay as they were. With onlyChapter 0 the version applies
            // to each chapter.
            const int v = (onlyChapter == 0 || onlyChapter == id) ? version : 1;
            Add(catalog, "helpscene_" + n, "Res/Prefabs/UI/HelpScene/Scenes/HelpScene_" + n + ".prefab.json",
                R"({"name": "HelpScene_)" + n + R"(", "v": )" + std::to_string(v) + "}");
            Add(catalog, "scenenew_" + n, "Res/Textures/NotAtlas/StoryScrollMap/SceneNew_" + n + ".txt",
                "cover " + n + " v" + std::to_string(v));
        }
        // Written after the bundles, because each entry carries the size and hash of a finished
        // file. The temporary stream closes at the end of the statement, so the text is on disk
        // before anyone loads it.
        std::ofstream(server / "catalog.json") << catalog.dump();
    }
    void Add(nlohmann::json& catalog, const std::string& name, const std::string& path,
             const std::string& body) {
        const std::string file = server / (name + ".bundle");
        std::string error;
        ASSERT_TRUE(engine::BundleArchive::Write(file, {{path, body}}, error)) << error;
        // The size and hash come from the archive as written, not from the body, because the
        // archive is what gets downloaded.
        const std::string bytes = Read(file);
        catalog["bundles"].push_back({{"name", name},
                                      {"file", name + ".bundle"},
                                      {"size", bytes.size()},
                                      {"sha256", engine::Sha256Hex(bytes)},
                                      {"files", {path}}});
    }
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // evaluated once more at the end and should have no side effects.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The file:// fetcher reads on the main thread, in each frame's poll: frames alone move it.
        for (int i = 0; i < maxFrames && !done(); ++i) frames.Step();
        ASSERT_TRUE(done());
    }
    // Returns at once when neither flag is up, so the download to wait for must have raised its
    // flag before this is called.
    void Idle() {
        StepUntil([&] { return !mgr->isDownloading() && !mgr->mapImageIsDownloading(); });
    }
    void Mark(std::initializer_list<int> scenes) {
        for (int id : scenes) host.SetDownloadScene(id, false);
    }
    // Looks at the cache folder itself, which makes it independent of the lists the host keeps.
    bool Cached(const std::string& name) {
        return std::filesystem::exists(save / ("Bundles/" + name + ".bundle"));
    }

    engine::testing::FrameStepper frames;
    engine::testing::TempDir server, save;
    engine::AssetStore store;
    ResMgrStandInHost host;
    // Belongs to its GameObject; the fixture only borrows it.
    ResMgr* mgr = nullptr;
};

// The rows expect the current chapter first, then the next two, then the lowest missing cover from
// 3 up. Near the end, with 57 current and 57 and 58 present, the check turns to the covers and
// does not fetch scene 59.
TEST_F(ResMgrTest, PrefetchPicksTheNextMissingThing) {
    struct Case {
        int current;
        std::vector<int> scenes;  // downloaded besides 1 and 2
        std::vector<int> covers;
        const char* fetched;  // the bundle the check downloads
    } cases[] = {
        {10, {10}, {}, "helpscene_11"},       {10, {10, 11}, {}, "helpscene_12"},
        {10, {10, 11, 12}, {}, "scenenew_3"}, {10, {10, 11, 12}, {3, 4}, "scenenew_5"},
        {10, {}, {}, "helpscene_10"},         {57, {57, 58}, {}, "scenenew_3"},
        {57, {57}, {}, "helpscene_58"},       {59, {59}, {3}, "scenenew_4"},
    };
    for (const auto& c : cases) {
        // The rows share one fixture, so cache and lists start afresh each time. Otherwise
        // scenenew_3, expected by two rows, would still be cached from the earlier one.
        store.bundles().ClearAllCache();
        host.HadDownloadedSceneList = {1, 2};
        host.HadDownloadScrollMapImageList = c.covers;
        host.mCurrentHelpSceneId = c.current;
        for (int id : c.scenes) host.SetDownloadScene(id, false);
        auto scenesBefore = host.HadDownloadedSceneList.size();
        auto coversBefore = host.HadDownloadScrollMapImageList.size();
        mgr->CheckPreDownloadScene();
        Idle();
        EXPECT_TRUE(Cached(c.fetched)) << c.current << " " << c.fetched;
        // Adding both lists catches a second download of either kind. In the first row the scenes
        // are 1, 2 and 10, so the sum must go from 3 to 4.
        EXPECT_EQ(host.HadDownloadedSceneList.size() + host.HadDownloadScrollMapImageList.size(),
                  scenesBefore + coversBefore + 1)
            << "one download per check: " << c.fetched;
    }
}

// Chapter 3 is current and not downloaded, so there is something to fetch and only the block can
// hold it back. The second row has a network but an ad is loading.
TEST_F(ResMgrTest, CheckStaysQuietWhileBlocked) {
    host.mCurrentHelpSceneId = 3;
    struct Case {
        bool network;
        bool ad;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        host.Network = c.network;
        host.AdLoading = c.ad;
        mgr->CheckPreDownloadScene();
        EXPECT_FALSE(mgr->isDownloading());
        EXPECT_FALSE(mgr->mapImageIsDownloading());
    }
}

// The 100 frames before the switch must not count: if they did, the check would come within the
// next 60 frames instead of on the 61st.
TEST_F(ResMgrTest, PeriodicCheckRunsOnEverySixtyFirstFrame) {
    host.mCurrentHelpSceneId = 3;
    frames.StepFrames(100);
    EXPECT_FALSE(mgr->isDownloading()) << "off until the main canvas switches it on";
    mgr->SetCanCheckDownload(true);
    frames.StepFrames(60);
    EXPECT_FALSE(mgr->isDownloading());
    EXPECT_FALSE(host.IsSceneDownloaded(3));
    frames.Step();
    EXPECT_TRUE(mgr->isDownloading());
    Idle();
    EXPECT_TRUE(host.IsSceneDownloaded(3));
}

TEST_F(ResMgrTest, DownloadHelpSceneAnswersEveryCase) {
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    host.Network = false;
    mgr->DownloadHelpScene(4, record);
    EXPECT_EQ(host.NetworkTipCount, 1);
    host.Network = true;
    mgr->DownloadHelpScene(99, record);  // no chapter row
    // No frame has been stepped yet, so both refusals must have been answered inside the call.
    ASSERT_EQ(answers, (std::vector<bool>{false, false}));

    mgr->DownloadHelpScene(4, record);
    Idle();
    EXPECT_EQ(answers.back(), true);
    EXPECT_TRUE(Cached("helpscene_4"));
    EXPECT_TRUE(host.IsSceneDownloaded(4));
    // Already cached: size 0 marks it again without a transfer.
    host.RemoveDownloadScene(4);
    auto mtime = std::filesystem::last_write_time(save / "Bundles/helpscene_4.bundle");
    mgr->DownloadHelpScene(4, record);
    Idle();
    EXPECT_EQ(answers.back(), true);
    EXPECT_TRUE(host.IsSceneDownloaded(4));
    EXPECT_EQ(std::filesystem::last_write_time(save / "Bundles/helpscene_4.bundle"), mtime);
}

TEST_F(ResMgrTest, CoverDownloadMarksAndAnnounces) {
    std::vector<int> over;
    tessavel::EventManager::Instance().RegisterEvent<int>(
        tessavel::EventName::HelpGameScrollMapImageDownloadOver,
        tessavel::EventManager::ValueHandler<int>::From([&](const int& id) { over.push_back(id); }));
    mgr->DownloadHelpSceneScrollMapImage(5);
    Idle();
    // Idle returns as soon as both flags are down, so one more frame runs before the announcement
    // is checked.
    frames.Step();
    EXPECT_TRUE(host.IsScrollMapImageDownload(5));
    EXPECT_FALSE(host.ShowHelpGameEntranceLoading);
    EXPECT_EQ(over, std::vector<int>{5});
}

TEST_F(ResMgrTest, OutdatedBundleIsUnmarkedAndFetchedAgain) {
    host.mCurrentHelpSceneId = 3;
    mgr->DownloadHelpScene(3);
    mgr->DownloadHelpSceneScrollMapImage(3);
    Idle();
    ASSERT_TRUE(host.IsSceneDownloaded(3));
    ASSERT_TRUE(host.IsScrollMapImageDownload(3));

    // The server gets a new chapter-3 scene and cover.
    Publish(2, 3);
    // Publishing merely rewrites the server folder. The store learns the new hashes when it loads
    // the catalogue again, and until then the cached chapter 3 does not count as outdated.
    auto catalog = store.bundles().LoadCatalog();
    StepUntil([&] { return catalog.IsDone(); });
    bool done = false;
    mgr->StartCoroutine(mgr->CheckRemoveOldRes([&] { done = true; }));
    StepUntil([&] { return done; }, 2000);
    EXPECT_FALSE(host.IsSceneDownloaded(3));
    EXPECT_FALSE(host.IsScrollMapImageDownload(3));

    // Chapter 3 is current and its scene is unmarked again, so this one check picks the scene
    // before any cover.
    mgr->CheckPreDownloadScene();
    Idle();
    EXPECT_TRUE(host.IsSceneDownloaded(3));
    auto owed = store.bundles().GetDownloadSize("Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_3");
    StepUntil([&] { return owed.IsDone(); });
    EXPECT_EQ(owed.Result(), 0) << "the new version is cached";
}

TEST_F(ResMgrTest, StartUpDownloadOfTheCurrentChapterCallsBack) {
    host.mCurrentHelpSceneId = 6;
    int calls = 0;
    mgr->StartCoroutine(mgr->CheckDownLoadNeedRes([&] { ++calls; }));
    StepUntil([&] { return calls > 0; });
    EXPECT_TRUE(host.IsSceneDownloaded(6));
    // Present already: the callback comes at once.
    mgr->StartCoroutine(mgr->CheckDownLoadNeedRes([&] { ++calls; }));
    // No frame is stepped after the second start, so the coroutine has to reach its callback
    // during its first run, inside StartCoroutine.
    EXPECT_EQ(calls, 2);
}

// With chapter 6 current, 3 and 4 lie behind the player and lose both mark and file, while 6 keeps
// both.
TEST_F(ResMgrTest, RemoveCacheFreesFinishedChaptersOnly) {
    host.mCurrentHelpSceneId = 6;
    for (int id : {3, 4, 6}) {
        mgr->DownloadHelpScene(id);
        Idle();
    }
    mgr->RemoveCache();
    frames.StepFrames(3);
    EXPECT_FALSE(host.IsSceneDownloaded(3));
    EXPECT_FALSE(host.IsSceneDownloaded(4));
    EXPECT_TRUE(host.IsSceneDownloaded(6));
    EXPECT_TRUE(host.IsSceneDownloaded(1)) << "shipped chapters stay";
    EXPECT_FALSE(Cached("helpscene_3"));
    EXPECT_TRUE(Cached("helpscene_6"));

    host.mCurrentHelpSceneId = 3;
    // The first RemoveCache freed chapter 3, so it has to be fetched again before it can be shown
    // to survive.
    mgr->DownloadHelpScene(3);
    Idle();
    mgr->RemoveCache();
    EXPECT_TRUE(host.IsSceneDownloaded(3)) << "the shown chapter 3 is kept";
}

// DebugMode is shared by the whole process; the test ends with it off.
TEST_F(ResMgrTest, RemotePathFollowsTheDebugSwitch) {
    tessavel::AppConst::DebugMode = true;
    EXPECT_TRUE(ResMgr::RemotePath().ends_with("/Tessavel/AssetBundle/Debug/1"));
    tessavel::AppConst::DebugMode = false;
    EXPECT_TRUE(ResMgr::RemotePath().ends_with("/Tessavel/AssetBundle/Release/1"));
    EXPECT_TRUE(ResMgr::BaseUrl().ends_with("/Tessavel/AssetBundle/"));
}

}  // namespace
