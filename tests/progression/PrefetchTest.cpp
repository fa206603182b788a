// The prefetch of the next ten levels against a local content server, and the copy of the built-in
// levels out of the app package.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/EventManager.h"
#include "progression/ActivityTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// Each test loads a path of twenty rows at a chosen index, then calls DownloadNeededConfig or the
// package copy and checks which files reach the persistent folders. The fixture splits the content
// so that a file's row tells its source: rows 0 to 9 lie in a temporary package, rows 10 to 19 on
// the local server. Download events are collected in heard_ as they fire, so a test must let
// Settle finish before it compares them. The copy tests skip the manager, run the coroutine
// directly and wait for its callback.
constexpr int kRows = 20;

// The flag picks the variant: false gives the full picture, true the thumbnail. These are the
// destination paths, not the places where SetUp puts the sources.
std::string Picture(int id) {
    return FileConfig::GetLevelImagePersistentPath(id, false);
}
std::string Thumbnail(int id) {
    return FileConfig::GetLevelImagePersistentPath(id, true);
}
std::string Config(int id) {
    return FileConfig::GetActivityLevelConfigPersistentPath(id);
}

// Creates no folder itself, so the fixture relies on WriteFile to make the missing parents.
void PutFile(const fs::path& path, const std::string& text) {
    WriteFile(path.string(), std::vector<uint8_t>(text.begin(), text.end()));
}

class PrefetchTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // The content server holds the downloaded levels' files, the package the built-in ones.
        const fs::path served = served_.path();
        const fs::path package = package_.path();
        for (int i = 0; i < kRows; ++i) {
            const std::string id = std::to_string(IdAt(i));
            // Row 0 has id 7000, so its picture goes to DownLoad/NormalImage/7000.jpg in the
            // package. From row 10 on, pictures sit under Tessavel/Image and configurations under
            // Tessavel/Config, so the two kinds need separate roots on the server.
            const fs::path root = i < 10 ? package / "DownLoad" : served / "Tessavel/Image/DownLoad";
            PutFile(root / "NormalImage" / (id + ".jpg"), "picture " + id);
            PutFile(root / "LittleImage" / (id + ".jpg"), "thumbnail " + id);
            PutFile((i < 10 ? package / "DownLoad" : served / "Tessavel/Config") / "Activities" / ("Level_" + id + ".txt"),
                "{\"ID\":" + id + "}");
        }
        server_.emplace(served.string());
        const std::string url = server_->Url("");
        FileConfig::SetContentServer(url.substr(0, url.size() - 1));
        // Saved before the override because the path belongs to the shared Application; TearDown
        // puts it back even if a test has changed it again.
        previousPackage_ = engine::Application::Instance().streamingAssetsPath();
        engine::Application::Instance().SetStreamingAssetsPath(package.string());
        for (const char* name : kEvents) EventManager::Instance().RegisterEvent<DownloadTaskData>(name, Handler(name));
    }
    // The handlers capture this fixture, so they are unregistered before it goes away. The server
    // is stopped last, after the base teardown.
    void TearDown() override {
        for (const char* name : kEvents) EventManager::Instance().UnRegisterEvent<DownloadTaskData>(name, Handler(name));
        engine::Application::Instance().SetStreamingAssetsPath(previousPackage_);
        ActivityTest::TearDown();
        server_.reset();
    }

    // Until the download manager has nothing left and every event is out.
    bool Settle() {
        // One idle look is not enough, since handling a finished request may bring more work.
        // Thirty passes in a row must find all three counters at zero after Drain; a pass that
        // finds work starts the count again. False means that a wait ran out or Drain failed.
        DownloadSimpleManager& downloads = DownloadSimpleManager::Instance();
        // Finished requests are handled one a frame and written on the worker before they are heard.
        auto idle = [&] {
            return downloads.waitingCount() == 0 && downloads.currDownloadCount() == 0 &&
                   downloads.finishedCount() == 0;
        };
        for (int quiet = 0; quiet < 30;) {
            if (!StepUntil(idle) || !Drain()) return false;
            quiet = idle() ? quiet + 1 : 0;
            frames_.Step();
        }
        return true;
    }
    // The files named by an event, by level id.
    std::set<std::string> Heard(const std::string& name) const {
        // A set drops order and repeats, so a file announced twice looks the same as one announced
        // once.
        std::set<std::string> files;
        for (const auto& [event, path] : heard_)
            if (event == name) files.insert(path);
        return files;
    }

    static constexpr const char* kEvents[] = {"ImageDownloadSuccess", "ImageDownloadFailed",
                                              "ActivityConfigDownloadSuccess", "ActivityConfigDownloadFailed"};
    // Event name and saved file path, in order of arrival.
    std::vector<std::pair<std::string, std::string>> heard_;

private:
    // Builds a handler on first use and returns that same object afterwards, so TearDown
    // unregisters exactly what SetUp registered. Map references stay valid as further entries are
    // added.
    EventManager::ValueHandler<DownloadTaskData>& Handler(const std::string& name) {
        auto it = handlers_.find(name);
        if (it == handlers_.end())
            it = handlers_
                     .emplace(name, EventManager::ValueHandler<DownloadTaskData>::From(
                                        [this, name](const DownloadTaskData& d) { heard_.emplace_back(name, d.SaveFilePath); }))
                     .first;
        return it->second;
    }

    engine::testing::TempDir served_;
    engine::testing::TempDir package_;
    // Optional because it starts in SetUp, once the served folder has been filled.
    std::optional<engine::testing::HttpTestServer> server_;
    std::map<std::string, EventManager::ValueHandler<DownloadTaskData>> handlers_;
    std::string previousPackage_;
};

TEST_F(PrefetchTest, ANewPlayerDownloadsNothingAndCopiesOnlyTheFirstLevel) {
    LoadAt(kRows, 0);
    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    manager().DownloadNeededConfig();
    EXPECT_EQ(DownloadSimpleManager::Instance().waitingCount(), 0u);
    // The copy is not a download, so the counters in Settle do not track it; the configuration is
    // awaited first.
    ASSERT_TRUE(StepUntil([&] { return fs::exists(Config(IdAt(0))); }));
    ASSERT_TRUE(Settle());
    const std::vector<uint8_t> picture = ReadFile(Picture(IdAt(0)));
    EXPECT_EQ(std::string(picture.begin(), picture.end()), "picture 7000");
    EXPECT_TRUE(fs::exists(Thumbnail(IdAt(0))));
    for (int i = 1; i < kRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(fs::exists(Picture(IdAt(i))));
        EXPECT_FALSE(fs::exists(Config(IdAt(i))));
    }
    // Copying from the package raises none of the four download events.
    EXPECT_TRUE(heard_.empty());
}

TEST_F(PrefetchTest, AtFiveTheLaterLevelsComeWithoutPictureOrConfigurationEvents) {
    LoadAt(kRows, 5);
    manager().DownloadNeededConfig();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(fs::exists(Config(IdAt(5)))) << "index 5 is copied from the package";
    EXPECT_FALSE(fs::exists(Config(IdAt(6)))) << "one copy per call";
    std::set<std::string> thumbnails;
    // Ten levels from index 5 are rows 5 to 14. Rows 5 to 9 are built in, which leaves 10 to 14 to
    // come from the server.
    for (int i = 10; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fs::exists(Picture(IdAt(i))));
        EXPECT_TRUE(fs::exists(Config(IdAt(i))));
        thumbnails.insert(Thumbnail(IdAt(i)));
    }
    EXPECT_FALSE(fs::exists(Picture(IdAt(15)))) << "ten levels ahead at most";
    EXPECT_EQ(Heard("ImageDownloadSuccess"), thumbnails) << "only the thumbnails are named";
    EXPECT_TRUE(Heard("ActivityConfigDownloadSuccess").empty());
}

TEST_F(PrefetchTest, AtTwelveOnlyTheNextLevelNamesItsPictureAndConfiguration) {
    LoadAt(kRows, 12);
    manager().DownloadNeededConfig();
    ASSERT_TRUE(Settle());
    // The expected set holds the picture of row 12 plus eight thumbnails, rows 12 to 19, nine
    // paths in all. The window of ten would reach row 21 but ends with the path.
    std::set<std::string> images{Picture(IdAt(12))};
    for (int i = 12; i < kRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fs::exists(Picture(IdAt(i))));
        EXPECT_TRUE(fs::exists(Config(IdAt(i))));
        images.insert(Thumbnail(IdAt(i)));
    }
    EXPECT_EQ(Heard("ImageDownloadSuccess"), images);
    EXPECT_EQ(Heard("ActivityConfigDownloadSuccess"), (std::set<std::string>{Config(IdAt(12))}));
    EXPECT_TRUE(Heard("ImageDownloadFailed").empty());

    // A second call finds everything on disk and queues nothing.
    heard_.clear();
    manager().DownloadNeededConfig();
    EXPECT_EQ(DownloadSimpleManager::Instance().waitingCount(), 0u);
}

TEST_F(PrefetchTest, AFinishedPathPrefetchesNothing) {
    // Index 20 is one past the last row, and -1 is the other value treated as finished.
    for (int index : {kRows, -1}) {
        SCOPED_TRACE(index);
        // The second pass loads again within the same fixture, so the manager has to be cleared
        // first.
        manager().ResetForTests();
        LoadAt(kRows, index);
        manager().DownloadNeededConfig();
        EXPECT_EQ(DownloadSimpleManager::Instance().waitingCount(), 0u);
        frames_.StepFrames(5);
        EXPECT_FALSE(fs::exists(Config(IdAt(0))));
    }
}

TEST_F(PrefetchTest, TheCopyWritesOnlyWholeReadsAndKeepsWhatItCannotRead) {
    LoadAt(kRows, 3);
    const int id = IdAt(3);
    // Read back from Application because package_ is private to the fixture and out of reach for a
    // test body.
    const fs::path package = engine::Application::Instance().streamingAssetsPath();
    // The package lacks the picture and holds an empty configuration.
    fs::remove(package / "DownLoad/NormalImage" / (std::to_string(id) + ".jpg"));
    PutFile(package / "DownLoad/Activities" / ("Level_" + std::to_string(id) + ".txt"), "");
    bool over = false;
    behaviour_->StartCoroutine(GameTools::CopyAssetFromStreamingAssets(3, [&] { over = true; }));
    ASSERT_TRUE(StepUntil([&] { return over; }));
    // A missing picture does not stop the rest: the thumbnail still arrives and the callback still
    // runs.
    EXPECT_TRUE(fs::exists(Thumbnail(id)));
    EXPECT_FALSE(fs::exists(Picture(id))) << "nothing read, nothing written: the level downloads it";
    EXPECT_FALSE(fs::exists(Config(id))) << "an empty read is not a file";
    // The failed write leaves no temporary file behind either.
    EXPECT_FALSE(fs::exists(Config(id) + ".tmp"));
}

TEST_F(PrefetchTest, TheCopyReadsAPackageWhosePathHoldsUrlCharacters) {
    LoadAt(kRows, 3);
    const int id = IdAt(3);
    const fs::path plain = engine::Application::Instance().streamingAssetsPath();
    // An install folder named with a blank, "#", "?" and an escape-like "%25": read as a link
    // without escaping, none of its files would be found.
    const fs::path odd = plain / "Tessavel 1.0 #2 100%25 ?x";
    // The new parent must exist first, as rename does not create it. Moving the folder leaves
    // nothing at the plain path, so a file that arrives must have been read through the odd one.
    fs::create_directories(odd);
    fs::rename(plain / "DownLoad", odd / "DownLoad");
    engine::Application::Instance().SetStreamingAssetsPath(odd.string());
    bool over = false;
    behaviour_->StartCoroutine(GameTools::CopyAssetFromStreamingAssets(3, [&] { over = true; }));
    ASSERT_TRUE(StepUntil([&] { return over; }));
    auto text = [](const std::string& path) {
        const std::vector<uint8_t> bytes = ReadFile(path);
        return std::string(bytes.begin(), bytes.end());
    };
    // Whole contents are compared, so a file that was created but cut short would fail too.
    EXPECT_EQ(text(Thumbnail(id)), "thumbnail " + std::to_string(id));
    EXPECT_EQ(text(Picture(id)), "picture " + std::to_string(id));
    EXPECT_EQ(text(Config(id)), "{\"ID\":" + std::to_string(id) + "}");
}

TEST_F(PrefetchTest, TheCopyOfAMissingRowOnlyCallsBack) {
    LoadAt(kRows, 0);
    // Valid rows are 0 to 19, so these lie on either side of the range. The callback must still
    // run, or a caller waiting on it would hang.
    for (int index : {-2, kRows}) {
        SCOPED_TRACE(index);
        bool over = false;
        behaviour_->StartCoroutine(GameTools::CopyAssetFromStreamingAssets(index, [&] { over = true; }));
        ASSERT_TRUE(StepUntil([&] { return over; }));
    }
    // The folder itself is checked, not just a file: a bad index must not even create it.
    EXPECT_FALSE(fs::exists(FileConfig::GetCommonDownloadRootPersistentPath() + "/Activities"));
}

}  // namespace
}  // namespace tessavel::testing
