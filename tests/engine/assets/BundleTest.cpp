/*
 * Publishes real bundles into a temporary server folder, lets an AssetStore fetch them into a
 * temporary cache folder, and checks what is owed, loadable and left on disk. A test loads the
 * catalogue before it asks for sizes or downloads, because the store answers both from that
 * catalogue. Transfers advance while frames are stepped or a handle is waited on. A second store
 * over the same folders stands in for a restarted game. The last test works on the archive format
 * alone, with hand-built damaged images.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AssetStoreTestFiles.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/HttpContentFetcher.h"
#include "engine/assets/Sha256.h"
#include "engine/core/FrameStepper.h"
#include "support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetBundles;
using engine::AssetStore;
using engine::AsyncStatus;
using engine::TextAsset;

// The same asset in two forms: the key has the "Assets/" prefix and no extension, the path is the
// name stored in the bundle. Tests mix both forms on purpose, so the store has to resolve either.
constexpr const char* kSceneKey = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_3";
constexpr const char* kScenePath = "Res/Prefabs/UI/HelpScene/Scenes/HelpScene_3.prefab.json";
constexpr const char* kCoverPath = "Res/Textures/NotAtlas/StoryScrollMap/SceneNew_3.txt";

using Files = std::vector<std::pair<std::string, std::string>>;

// Each test gets fresh folders, one published bundle "scene_3" and a configured store whose
// catalogue is not loaded yet. Tests that need other server content publish or edit it before
// loading.
class Bundles : public ::testing::Test {
protected:
    Bundles() {
        // HelpScene_1 exists only in the shipped root and never in a bundle, so it is the case of
        // an asset that owes nothing.
        shipped.Write("Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1.prefab.json", R"({"name": "Scene1"})");
        Configure(store);
        sceneFiles = {{kScenePath, R"({"name": "HelpScene_3", "children": [{"name": "Bed"}]})"},
                      {kCoverPath, "cover of chapter 3"}};
        Publish({{"scene_3", sceneFiles}});
    }

    // Applied to the fixture's store and to the "restarted" ones alike. Sharing the save folder is
    // what lets a second store find the bundles the first one downloaded.
    void Configure(AssetStore& s) {
        s.AddRoot(shipped.path());
        s.bundles().SetContentUrl("file://" + server.path() + "/");
        s.bundles().SetCacheFolder(save / "Bundles");
    }

    // Writes the bundles and a catalogue listing them to the server folder.
    nlohmann::json Publish(const std::vector<std::pair<std::string, Files>>& bundles) {
        // Publishing again under the same bundle name overwrites both the bundle and catalog.json,
        // which is how a test puts a new version on the server.
        nlohmann::json catalog = {{"version", 1}, {"bundles", nlohmann::json::array()}};
        for (const auto& [name, files] : bundles) {
            std::string file = server / (name + ".bundle");
            std::string error;
            // EXPECT rather than ASSERT, since the ASSERT macros return without a value and this
            // function returns the catalogue.
            EXPECT_TRUE(engine::BundleArchive::Write(file, files, error)) << error;
            // Size and hash come from the bytes read back from disk, so the catalogue describes
            // exactly the file that will be transferred.
            std::string bytes = assets_test::ReadFile(file);
            nlohmann::json paths = nlohmann::json::array();
            for (const auto& f : files) paths.push_back(f.first);
            catalog["bundles"].push_back({{"name", name},
                                          {"file", name + ".bundle"},
                                          {"size", bytes.size()},
                                          {"sha256", engine::Sha256Hex(bytes)},
                                          {"files", paths}});
        }
        WriteCatalog(catalog);
        return catalog;
    }
    void WriteCatalog(const nlohmann::json& catalog) { server.Write("catalog.json", catalog.dump(2)); }

    // Steps frames until `done`, giving transfers on other threads real time.
    bool StepUntil(const std::function<bool()>& done) { return frames.StepUntil(done); }
    template <class H>
    void StepUntilDone(const H& h) {
        // A failed ASSERT leaves only this helper, not the calling test, so callers still check
        // the handle's status themselves.
        ASSERT_TRUE(StepUntil([&] { return h.IsDone(); }));
    }
    // Requires the fetch to succeed. A test that expects the catalogue fetch to fail must call the
    // store's LoadCatalog directly.
    void LoadCatalog(AssetStore& s) {
        auto h = s.bundles().LoadCatalog();
        StepUntilDone(h);
        ASSERT_TRUE(h.Succeeded()) << h.Error();
    }
    // Reads the result without stepping a frame, so the size query has to be finished when it
    // returns. It is answered from the catalogue and the cache, not by a transfer.
    int64_t Owed(AssetStore& s, const std::string& key) {
        auto h = s.bundles().GetDownloadSize(key);
        EXPECT_TRUE(h.Succeeded()) << h.Error();
        return h.Result();
    }
    // Mirrors the cache layout set in Configure: "scene_3" gives Bundles/scene_3.bundle under the
    // save folder. Tests append ".part" to look for an unfinished download.
    std::string CachedFile(const std::string& name) const { return save / ("Bundles/" + name + ".bundle"); }

    engine::testing::FrameStepper frames;
    // Declared before the store, so the folders are destroyed after it and still exist while the
    // store shuts down.
    assets_test::TempFolder shipped, server, save;
    Files sceneFiles;
    AssetStore store;
};

TEST_F(Bundles, SizeOwedBeforeAndAfterDownloadAndTheContentLoadsAfter) {
    LoadCatalog(store);
    auto bundleSize = static_cast<int64_t>(fs::file_size(server / "scene_3.bundle"));
    EXPECT_EQ(Owed(store, kSceneKey), bundleSize);
    // Another asset of the same bundle owes the same amount: the size is that of the whole bundle,
    // not of the single asset.
    EXPECT_EQ(Owed(store, "Res/Textures/NotAtlas/StoryScrollMap/SceneNew_3"), bundleSize);
    EXPECT_EQ(Owed(store, "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1"), 0) << "shipped";
    EXPECT_FALSE(store.Exists(kSceneKey)) << "not usable before it is downloaded";
    // An unknown key must fail instead of reporting 0, which would read as "nothing to download".
    auto unknown = store.bundles().GetDownloadSize("Res/Nothing/Here");
    EXPECT_EQ(unknown.Status(), AsyncStatus::Failed);

    // A slow fetcher makes the download take several frames, so progress shows.
    store.bundles().AddFetcher(std::make_shared<engine::FileContentFetcher>(16));
    auto download = store.bundles().Download(kSceneKey);
    std::vector<float> progress;
    // The limit of 500 frames ends the loop when a download stalls; the success check after it
    // then reports the failure instead of the test hanging.
    for (int i = 0; i < 500 && !download.IsDone(); ++i) {
        frames.Step();
        progress.push_back(download.PercentComplete());
    }
    ASSERT_TRUE(download.Succeeded()) << download.Error();
    // At least four samples are needed, which also makes reading progress[1] below valid.
    ASSERT_GT(progress.size(), 3u);
    // Equal neighbours pass, so progress may stand still for a frame but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress[1], 0.0f);
    EXPECT_LT(progress[1], 1.0f);
    EXPECT_EQ(download.BytesDone(), static_cast<uint64_t>(bundleSize));

    EXPECT_EQ(Owed(store, kSceneKey), 0);
    EXPECT_TRUE(fs::exists(CachedFile("scene_3")));
    auto scene = store.Load<engine::Template>(kSceneKey);
    ASSERT_TRUE(scene);
    engine::GameObject* go = scene->Instantiate();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "HelpScene_3");
    EXPECT_TRUE(go->transform()->Find("Bed"));
    auto cover = store.Load<TextAsset>("Assets/Res/Textures/NotAtlas/StoryScrollMap/SceneNew_3");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->text(), "cover of chapter 3");
    // Shows that the scene came from the downloaded bundle and not from the shipped root.
    EXPECT_EQ(store.Locate(kSceneKey)->source, engine::AssetLocation::Source::Bundle);
}

TEST_F(Bundles, AHashMismatchDeletesTheDownloadAndFailsIt) {
    auto catalog = nlohmann::json::parse(assets_test::ReadFile(server / "catalog.json"));
    // Sixty-four hex digits are well formed, so the catalogue itself is accepted and only the
    // comparison after the transfer can fail. A malformed value would be refused earlier, when the
    // catalogue is read.
    catalog["bundles"][0]["sha256"] = std::string(64, 'a');
    WriteCatalog(catalog);
    LoadCatalog(store);
    assets_test::LogCapture log;
    auto download = store.bundles().Download(kSceneKey);
    StepUntilDone(download);
    EXPECT_EQ(download.Status(), AsyncStatus::Failed);
    EXPECT_NE(download.Error().find("does not match"), std::string::npos) << download.Error();
    EXPECT_TRUE(log.Contains("scene_3"));
    EXPECT_FALSE(fs::exists(CachedFile("scene_3")));
    // Neither the final file nor the partial one may stay, or a later start could find bad data in
    // the cache.
    EXPECT_FALSE(fs::exists(CachedFile("scene_3") + ".part"));
    EXPECT_FALSE(store.Exists(kSceneKey));
    EXPECT_GT(Owed(store, kSceneKey), 0);
}

TEST_F(Bundles, ACachedBundleIsCheckedBeforeUseAndDeletedWhenDamaged) {
    LoadCatalog(store);
    store.bundles().Download(kSceneKey).WaitForCompletion();
    ASSERT_TRUE(fs::exists(CachedFile("scene_3")));

    // The file changes on disk (same size), then the game starts again.
    std::string bytes = assets_test::ReadFile(CachedFile("scene_3"));
    // Flips one bit of the last byte. The size stays equal to the catalogue's, so comparing sizes
    // alone would not notice the change.
    bytes[bytes.size() - 1] ^= 0x20;
    std::ofstream(CachedFile("scene_3"), std::ios::binary | std::ios::trunc) << bytes;
    AssetStore restarted;
    Configure(restarted);
    // Capturing starts before the catalogue load because the damaged file is found and reported
    // during that load, not at first use.
    assets_test::LogCapture log;
    LoadCatalog(restarted);
    EXPECT_TRUE(log.Contains("does not match")) << log.All();
    EXPECT_FALSE(fs::exists(CachedFile("scene_3")));
    EXPECT_FALSE(restarted.Exists(kSceneKey));
    EXPECT_GT(Owed(restarted, kSceneKey), 0);
}

TEST_F(Bundles, ACachedBundleServesAfterARestartEvenOffline) {
    LoadCatalog(store);
    ASSERT_TRUE(store.bundles().Download(kSceneKey).WaitForCompletion());
    // With the catalogue gone the next fetch fails, while the cache folder still holds what the
    // first store saved.
    fs::remove(server / "catalog.json");

    AssetStore restarted;
    Configure(restarted);
    assets_test::LogCapture log;
    // The fixture's LoadCatalog is not used here, as it asserts success. The handle reports the
    // failed fetch even though the store goes on with the saved catalogue.
    auto h = restarted.bundles().LoadCatalog();
    StepUntilDone(h);
    EXPECT_EQ(h.Status(), AsyncStatus::Failed) << "the server was not reached";
    EXPECT_TRUE(log.Contains("using the catalogue fetched before")) << log.All();
    EXPECT_TRUE(restarted.Exists(kSceneKey));
    EXPECT_EQ(Owed(restarted, kSceneKey), 0);
}

TEST_F(Bundles, ANewVersionOnTheServerIsOwedAgainAndClearingTheCacheForgetsIt) {
    LoadCatalog(store);
    ASSERT_TRUE(store.bundles().Download(kSceneKey).WaitForCompletion());
    // Loaded before the new version is published, to check that this handle outlives both the
    // update and the clearing of the cache.
    auto held = store.Load<TextAsset>(kCoverPath);
    ASSERT_TRUE(held);

    // Same bundle name and paths with different content, so the catalogue's hash no longer fits
    // the cached file.
    Publish({{"scene_3", {{kScenePath, R"({"name": "HelpScene_3"})"}, {kCoverPath, "new cover"}}}});
    LoadCatalog(store);
    EXPECT_GT(Owed(store, kSceneKey), 0) << "the cached copy is outdated";
    EXPECT_FALSE(store.Exists(kSceneKey)) << "an outdated bundle no longer serves";

    auto cleared = store.bundles().ClearCache(kSceneKey);
    EXPECT_TRUE(cleared.Succeeded());
    EXPECT_FALSE(fs::exists(CachedFile("scene_3")));
    EXPECT_EQ(held->text(), "cover of chapter 3") << "what a holder has stays valid";

    ASSERT_TRUE(store.bundles().Download(kSceneKey).WaitForCompletion());
    EXPECT_EQ(Owed(store, kSceneKey), 0);
    // The old asset is still referenced by `held`, so the store has to let go of its own entry
    // before a load can return the new text.
    store.Release(kCoverPath);
    auto fresh = store.Load<TextAsset>(kCoverPath);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->text(), "new cover");
    store.bundles().ClearCache(kSceneKey);
    EXPECT_FALSE(store.Exists(kSceneKey));
    EXPECT_GT(Owed(store, kSceneKey), 0);
}

// Counts the transfers it is asked for, serving them from file:// URLs.
class CountingFetcher final : public engine::IContentFetcher {
public:
    int downloads = 0;
    bool Handles(const std::string& url) const override { return files_.Handles(url); }
    void FetchText(const std::string& url, TextDone done) override { files_.FetchText(url, std::move(done)); }
    void Download(const std::string& url, const std::string& destination, Progress progress,
                  Done done) override {
        // Counted before forwarding, so a transfer that later fails counts too. Text fetches are
        // not counted, which keeps the catalogue out of the number.
        ++downloads;
        files_.Download(url, destination, std::move(progress), std::move(done));
    }
    // The transfers live in the inner fetcher, so polling and the busy state have to be passed on
    // to it.
    void Poll() override { files_.Poll(); }
    bool busy() const override { return files_.busy(); }

private:
    engine::FileContentFetcher files_{64};
};

TEST_F(Bundles, TwoDownloadsOfOneKeyShareTheTransfer) {
    auto counting = std::make_shared<CountingFetcher>();
    store.bundles().AddFetcher(counting);
    LoadCatalog(store);
    auto a = store.bundles().Download(kSceneKey);
    // A different key, but an asset of the same bundle. No frame is stepped between the two calls,
    // so the second arrives while the first is unfinished and has to join it.
    auto b = store.bundles().Download("Res/Textures/NotAtlas/StoryScrollMap/SceneNew_3");
    StepUntilDone(a);
    StepUntilDone(b);
    EXPECT_TRUE(a.Succeeded()) << a.Error();
    EXPECT_TRUE(b.Succeeded()) << b.Error();
    EXPECT_EQ(counting->downloads, 1);
    EXPECT_TRUE(store.Exists(kSceneKey));
    EXPECT_TRUE(store.bundles().Download(kSceneKey).Succeeded()) << "cached: done at once";
    EXPECT_EQ(counting->downloads, 1);
}

TEST_F(Bundles, AUrlTransformMayPointAtALocalCopy) {
    assets_test::TempFolder local;
    fs::copy_file(server / "scene_3.bundle", local / "scene_3.bundle");
    // With the server's copy removed, the download can succeed only through the transformed URL.
    fs::remove(server / "scene_3.bundle");
    store.bundles().SetUrlTransform([&](const engine::BundleInfo& b, const std::string& url) {
        std::string copy = local / b.file;
        return fs::exists(copy) ? "file://" + copy : url;
    });
    LoadCatalog(store);
    auto h = store.bundles().Download(kSceneKey);
    StepUntilDone(h);
    EXPECT_TRUE(h.Succeeded()) << h.Error();
}

TEST_F(Bundles, AMalformedCatalogueIsRefusedAndTheOldOneKept) {
    // Gives the store a good catalogue first, so that there is something to keep when the bad ones
    // are refused.
    LoadCatalog(store);
    struct Case {
        const char* mutation;
        const char* message;
    };
    auto base = nlohmann::json::parse(assets_test::ReadFile(server / "catalog.json"));
    const Case cases[] = {
        {R"({"name": "../evil"})", "bad bundle name"},
        {R"({"name": ""})", "bad bundle name"},
        {R"({"file": "../../outside.bundle"})", "file refused"},
        {R"({"file": "/etc/passwd"})", "file refused"},
        {R"({"sha256": "xyz"})", "bad \"sha256\""},
        {R"({"size": -1})", "bad \"size\""},
        {R"({"files": ["Res/../../x"]})", "bad file entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mutation);
        auto catalog = base;
        // The patch replaces one field of an otherwise valid entry. For example {"size": -1}
        // leaves name, file, hash and paths as published, so the expected message can come only
        // from that field.
        catalog["bundles"][0].merge_patch(nlohmann::json::parse(c.mutation));
        std::string error;
        EXPECT_FALSE(store.bundles().SetCatalog(catalog.dump(), error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(store.bundles().SetCatalog("[1, 2]", error));
    // Both entries have acceptable fields and share the name "a", so the duplicate is what gets
    // refused.
    EXPECT_FALSE(store.bundles().SetCatalog(
        R"({"bundles": [{"name": "a", "size": 1, "sha256": ")" + std::string(64, '0') +
            R"("}, {"name": "a", "size": 1, "sha256": ")" + std::string(64, '0') + R"("}]})",
        error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
    ASSERT_EQ(store.bundles().catalog().size(), 1u);
    EXPECT_EQ(store.bundles().catalog()[0].name, "scene_3");
}

TEST_F(Bundles, TheContentServerServesOverHttp) {
    Files big = sceneFiles;
    // The large entry makes the transfer last long enough, with the trickle set below, for a frame
    // to see it partly done.
    big.emplace_back("Res/Textures/NotAtlas/HelpScene/3/wall.png", std::string(200000, 'w'));
    Publish({{"scene_3", big}});
    engine::testing::HttpTestServer http(server.path());
    engine::HttpClient client;
    store.bundles().AddFetcher(std::make_shared<engine::HttpContentFetcher>(&client));
    store.bundles().SetContentUrl(http.Url(""));
    LoadCatalog(store);
    EXPECT_GT(Owed(store, kSceneKey), 0);
    // Set after the catalogue is loaded, so only the bundle is slowed down.
    http.SetTrickle(16384, std::chrono::milliseconds(5));
    auto download = store.bundles().Download(kSceneKey);
    float midway = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        // Both bounds are strict, so `midway` stays 0 and the check below fails if progress jumps
        // straight from 0 to 1.
        if (download.PercentComplete() > 0.0f && download.PercentComplete() < 1.0f)
            midway = download.PercentComplete();
        return download.IsDone();
    }));
    ASSERT_TRUE(download.Succeeded()) << download.Error();
    EXPECT_GT(midway, 0.0f) << "progress showed before the end";
    EXPECT_EQ(Owed(store, kSceneKey), 0);
    EXPECT_TRUE(store.Load<TextAsset>(kCoverPath));

    // A bundle the server no longer has fails and leaves nothing in the cache.
    http.Reset();
    http.SetStatus("scene_3.bundle", 404);
    // Without this the cached bundle would satisfy the download at once and the 404 would never be
    // requested.
    store.bundles().ClearCache(kSceneKey);
    auto missing = store.bundles().Download(kSceneKey);
    missing.WaitForCompletion();
    EXPECT_EQ(missing.Status(), AsyncStatus::Failed);
    EXPECT_NE(missing.Error().find("404"), std::string::npos) << missing.Error();
    EXPECT_FALSE(fs::exists(CachedFile("scene_3")));
    EXPECT_FALSE(fs::exists(CachedFile("scene_3") + ".part"));
}

TEST(BundleArchive, RefusesDamagedOrEscapingArchives) {
    assets_test::TempFolder dir;
    std::string error;
    std::string good = dir / "good.bundle";
    ASSERT_TRUE(engine::BundleArchive::Write(good, {{"A/b.txt", "hello"}, {"C.json", "{}"}}, error)) << error;
    engine::BundleArchive archive;
    ASSERT_TRUE(archive.Open(good, error)) << error;
    ASSERT_EQ(archive.entries().size(), 2u);
    std::string bytes;
    ASSERT_TRUE(archive.Read(archive.entries()[0], bytes, error));
    EXPECT_EQ(bytes, "hello");

    // Write refuses such a path itself, so the images for testing Open have to be put together by
    // hand.
    EXPECT_FALSE(engine::BundleArchive::Write(dir / "bad.bundle", {{"../x", "y"}}, error));

    const std::string image = assets_test::ReadFile(good);
    auto withPath = [&](const std::string& path) {
        // Same layout as Write, with a path Write refuses to produce.
        std::string s = image.substr(0, 16);
        // Bytes 12 to 15 hold the entry count, low byte first. The copied header counts two
        // entries and the image built here has one.
        s[12] = 1, s[13] = s[14] = s[15] = 0;
        // Path length in four bytes, low byte first: "Res/x.txt" has 9 characters and gives 09 00
        // 00 00.
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((path.size() >> (8 * i)) & 0xFF));
        s += path;
        // Content length in eight bytes, low byte first. It is 1, matching the single "x" appended
        // as content.
        for (int i = 0; i < 8; ++i) s.push_back(i == 0 ? 1 : 0);
        return s + "x";
    };
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    // The short table keeps 20 bytes: the 16-byte header and the first path's length, but not the
    // path. The truncated and trailing cases are off by one byte, so the length must match
    // exactly.
    const Case cases[] = {
        {"escape", withPath("../../etc/passwd"), "entry refused"},
        {"absolute", withPath("/etc/passwd"), "entry refused"},
        {"backslash", withPath("a\\b"), "entry refused"},
        {"truncated", image.substr(0, image.size() - 1), "truncated"},
        {"trailing", image + "!", "trailing bytes"},
        {"not a bundle", "PK\x03\x04 zip", "not a bundle"},
        {"short table", image.substr(0, 20), "truncated table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.Write(std::string(c.name) + ".bundle", c.content);
        engine::BundleArchive a;
        EXPECT_FALSE(a.Open(file, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A refused archive must expose no entries, not even those parsed before the error.
        EXPECT_TRUE(a.entries().empty());
    }
    engine::BundleArchive ok;
    // The control case: the same builder with an acceptable path opens, so the refusals above are
    // due to the paths and not to the hand-made layout.
    EXPECT_TRUE(ok.Open(dir.Write("plain.bundle", withPath("Res/x.txt")), error)) << error;
}

}  // namespace
