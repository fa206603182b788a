// The main path's loading screen on the composed game, its files in a package folder of the test,
// on a local content server or already on the device: the built-in copy, the prefetched level,
// picture downloads that fail, configurations that arrive early or do not read, the board save,
// the interstitial flag, the tips across screens, the screen itself on an offscreen canvas, and
// level 1 entered from an empty save folder with the shipped package.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderBackend.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/DownloadTaskData.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/GameUIPanel.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/board/tables/RingDifficulty.h"
#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/LevelRecords.h"
#include "progression/ActivityLoadingUIPanel.h"
#include "progression/ActivityManager.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// A 4 x 4 board with every piece in the tray, as a path level's configuration holds it; `time`
// tells one record from another.
std::string Board(int time = 11) {
    // Writes the 16 cells "0_0" to "3_3" row by row, with a comma before each entry except the
    // first. The level loaded from this text is expected to have four rows and the type Blank.
    std::string pieces;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pieces += std::string(pieces.empty() ? "" : ",") + "\"" + std::to_string(x) + "_" + std::to_string(y) +
                      "\":{\"Position\":\"0_0\",\"PieceState\":4}";
    return "{\"LevelDifficultyType\":-2,\"TotalTime\":" + std::to_string(time) +
           ",\"LevelState\":1,\"LevelType\":6,\"PreSelctAreaIndex\":-1,\"GameMode\":0,\"ActivityLevelType\":4,"
           "\"PieceDataMap\":{" + pieces + "}}";
}

void Put(const fs::path& path, const std::string& bytes) {
    // Parent folders are created as needed and an existing file is overwritten. The stream is a
    // temporary, so the file is complete and closed when the function returns.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Jpeg() {
    // A real encoded picture of one colour, so the bytes can be decoded like those of a shipped
    // level.
    const auto encoded = engine::ImageCodec::EncodeJpeg(engine::PixelImage::Blank(96, 96, {200, 60, 60, 255}));
    return std::string(encoded.bytes.begin(), encoded.bytes.end());
}

// Every feature open but the interstitial, when `locked`.
class InterstitialUnlocks final : public IFeatureUnlocks {
public:
    bool CheckCanShow(FunctionType) const override { return true; }
    // With `locked` set, IntAd alone is refused and every other feature stays open. Without it,
    // nothing is refused.
    bool CheckCanUnlock(FunctionType type) const override { return type != FunctionType::IntAd || !locked; }
    bool locked = false;
};

// Gives each test three places for a level's files: a folder behind a local content server, a
// package folder and the device's own save folder. A test fills the places it needs, enters the
// level through the path, and reads the two lists of recorded events to see how the loading screen
// got on. The server's request count tells whether anything was downloaded.
class PathLoadingTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        server_.emplace(served_.path());
        const std::string url = server_->Url("");
        FileConfig::SetContentServer(url.substr(0, url.size() - 1));
        // The application object outlives the test, so its package folder is remembered here and
        // put back in TearDown.
        previousPackage_ = engine::Application::Instance().streamingAssetsPath();
        engine::Application::Instance().SetStreamingAssetsPath(package_.path());
        // Both handlers capture this fixture, so they must be unregistered before it goes away.
        // Each event appends to its list, which keeps the order and shows repeats.
        waitHandler_ = EventManager::ValueHandler<bool>::From([this](const bool& ad) { waitEnterGame.push_back(ad); });
        progressHandler_ = EventManager::ValueHandler<int>::From([this](const int& step) { progress.push_back(step); });
        EventManager::Instance().RegisterEvent<bool>(EventName::WaitEnterGame, waitHandler_);
        EventManager::Instance().RegisterEvent<int>(EventName::UpdateLoadingProgress, progressHandler_);
        // At least 16 levels are needed, as most tests enter index 15 and IdAt uses the level's
        // record without looking whether there is one.
        ASSERT_GT(path().GetTotalLevelCount(), 15) << "the shipped path is loaded";
    }
    void TearDown() override {
        // The handlers go first, so events fired while the base fixture shuts down are no longer
        // recorded. The server goes last and can still answer during that shutdown.
        EventManager::Instance().UnRegisterEvent<bool>(EventName::WaitEnterGame, waitHandler_);
        EventManager::Instance().UnRegisterEvent<int>(EventName::UpdateLoadingProgress, progressHandler_);
        engine::Application::Instance().SetStreamingAssetsPath(previousPackage_);
        LaunchTest::TearDown();
        server_.reset();
    }

    static ActivityManager& path() { return ActivityManager::Instance(); }
    // The index must lie within the path. Tests start from an index and get the id from the
    // shipped table, so they do not depend on particular ids.
    static int IdAt(int index) { return path().GetLevelInfo(index)->ID; }
    static std::string PicturePath(int id) { return FileConfig::GetLevelImagePersistentPath(id, false); }
    static std::string ConfigPath(int id) { return FileConfig::GetActivityLevelConfigPersistentPath(id); }
    static std::string PictureUrlPath(int id) {
        // Must match the place where Serve puts the picture, as tests use it to make the server
        // fail for that one file.
        return "Tessavel/Image/DownLoad/NormalImage/" + std::to_string(id) + ".jpg";
    }

    // The level's files on the content server, in the package, or already on the device.
    void Serve(int id, const std::string& config = Board()) {
        // The server's folder has pictures and configurations in separate trees under Tessavel.
        // Passing another configuration lets a test tell the served copy from one already on the
        // device, or serve one that does not read.
        const fs::path root = served_.path();
        Put(root / "Tessavel/Image/DownLoad/NormalImage" / (std::to_string(id) + ".jpg"), Jpeg());
        Put(root / "Tessavel/Image/DownLoad/LittleImage" / (std::to_string(id) + ".jpg"), Jpeg());
        Put(root / "Tessavel/Config/Activities" / ("Level_" + std::to_string(id) + ".txt"), config);
    }
    void Package(int id) {
        // The package has its own layout: everything lies under DownLoad, with Activities beside
        // the picture folders, unlike on the server.
        const fs::path root = fs::path(package_.path()) / "DownLoad";
        Put(root / "NormalImage" / (std::to_string(id) + ".jpg"), Jpeg());
        Put(root / "LittleImage" / (std::to_string(id) + ".jpg"), Jpeg());
        Put(root / "Activities" / ("Level_" + std::to_string(id) + ".txt"), Board());
    }
    void OnDevice(int id, const std::optional<std::string>& config = Board()) {
        // The full picture is 64 by 64 and the thumbnail 32 by 32. An empty optional leaves the
        // configuration out, so that only the pictures are in place.
        WritePictureFile(id, 64, 64);
        WritePictureFile(id, 32, 32, true);
        if (config) Put(ConfigPath(id), *config);
    }

    // The path moved to `index` and its level entered as the home level button does.
    ActivityLoadingUIPanel* Enter(int index) {
        // Setting the index first makes any level the current one without playing up to it. The
        // result is null when the path refuses entry or the screen does not appear in time, so
        // callers assert on it before they go on.
        path().SetCurIndex(index);
        if (!path().CheckCanEnterNextLevel()) return nullptr;
        path().EnterNextLevel();
        const char* name = ActivityLoadingUIPanel::kPanelName;
        if (!StepUntil([name] { return UIManager::Instance().FindPanel(name) != nullptr; })) return nullptr;
        return UIManager::Instance().FindPanel(name)->GetComponent<ActivityLoadingUIPanel>();
    }
    bool Entered() {
        // Waits until the list holds any event. A test that enters twice has to clear the list
        // first, or this returns at once on the earlier entry.
        return StepUntil([this] { return !waitEnterGame.empty(); });
    }
    int Sent(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for each event of exactly this name, so a repeat shows up as 2.
        for (const std::string& sent : SentEvents()) n += sent == name;
        return n;
    }

    // One entry per WaitEnterGame event, and its value says whether the interstitial is due. An
    // empty list means that the level was not entered.
    std::vector<bool> waitEnterGame;
    // The loading steps in the order reported: 1 for the picture, 2 for the configuration, 3 at
    // the end.
    std::vector<int> progress;
    engine::testing::TempDir served_;
    engine::testing::TempDir package_;
    // Declared after the folder it serves, so it is also destroyed before it.
    std::optional<engine::testing::HttpTestServer> server_;

private:
    std::string previousPackage_;
    EventManager::ValueHandler<bool> waitHandler_;
    EventManager::ValueHandler<int> progressHandler_;
};

TEST_F(PathLoadingTest, ABuiltInLevelIsCopiedOutOfThePackageAndNothingIsDownloaded) {
    const int id = IdAt(3);
    // The files are in the package alone. A screen that skipped the copy would have to ask the
    // server, and the request count below would show it.
    Package(id);
    // A new player: the interstitial is still locked, so it shows on entry.
    InterstitialUnlocks unlocks;
    unlocks.locked = true;
    // The services hold a pointer to a local object, so the game's own unlocks are put back
    // further down.
    GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    // With the interstitial shown at the end of the game, an unlocked player would see none on
    // entry. The true recorded below therefore comes from the lock.
    gdm().KeepGameData.ShowAdAtGameEnd = true;
    // The builders stay out of it: the screen's own work is under test.
    manager().WaitEnterGame = true;
    ASSERT_NE(Enter(3), nullptr);
    ASSERT_TRUE(Entered());
    GameDataServices::Instance().SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
    EXPECT_TRUE(fs::exists(PicturePath(id)));
    EXPECT_TRUE(fs::exists(FileConfig::GetLevelImagePersistentPath(id, true)));
    EXPECT_TRUE(fs::exists(ConfigPath(id)));
    EXPECT_EQ(server_->requestCount(), 0) << "nothing was downloaded";
    // The whole list is compared, so a step that is missing, repeated or out of order fails.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(waitEnterGame, std::vector<bool>{true});
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ID, id);
    EXPECT_EQ(level->ActivityLevelType, ActivityLevelType::Blank);
    EXPECT_EQ(level->ActivityLevelIndex, 3);
    // The award comes from the path's table row and the board from the copied configuration, so
    // the level is put together from both.
    EXPECT_EQ(level->AddPieceCount, path().GetLevelInfo(3)->PieceAward);
    EXPECT_EQ(level->LevelDifficultyData.RowCount, 4);
    ASSERT_TRUE(level->LevelGameSaveData);
    EXPECT_EQ(level->LevelGameSaveData->TotalTime, 11) << "the configuration's preset board";
    EXPECT_NE(level->AreaData, nullptr);
    EXPECT_EQ(Sent("loading_start"), 1);
    EXPECT_EQ(Sent("loading_failed"), 0);
}

TEST_F(PathLoadingTest, TheInterstitialIsShownOnEntryWhileLockedOrWhenNotShownAtTheEnd) {
    InterstitialUnlocks unlocks;
    GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    // The flag is true when the feature is locked or the ad is not shown at the end. The last row,
    // unlocked and shown at the end, is the one that gives false.
    const struct {
        bool locked;
        bool showAtEnd;
        bool needShowAd;
    } cases[] = {{true, true, true}, {false, false, true}, {false, true, false}};
    const int id = IdAt(15);
    OnDevice(id);
    manager().WaitEnterGame = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "locked " << c.locked << ", shown at the end " << c.showAtEnd);
        unlocks.locked = c.locked;
        gdm().KeepGameData.ShowAdAtGameEnd = c.showAtEnd;
        // Without this, Entered would return at once on the event of the previous case and compare
        // the wrong flag.
        waitEnterGame.clear();
        ASSERT_NE(Enter(15), nullptr);
        ASSERT_TRUE(Entered());
        EXPECT_EQ(waitEnterGame, std::vector<bool>{c.needShowAd});
        // The loading screen of this case is taken away and given a moment to go, so the next
        // Enter does not find the old panel by its name.
        UIManager::Instance().RemovePanel(ActivityLoadingUIPanel::kPanelName, {}, false);
        StepSeconds(0.1f);
        manager().WaitEnterGame = true;
    }
    GameDataServices::Instance().SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
}

TEST_F(PathLoadingTest, APrefetchedLevelLoadsWithoutADownloadAndTheBottomLineNeverStarts) {
    const int id = IdAt(15);
    OnDevice(id);
    manager().WaitEnterGame = true;
    ActivityLoadingUIPanel* panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Entered());
    // Six seconds go past the 5 s mark at which the bottom line would start, so its absence is not
    // a matter of looking too early.
    StepSeconds(6.0f);
    EXPECT_FALSE(panel->bottomTipStarted()) << "the configuration was read before 5 s";
    EXPECT_EQ(panel->views().bottomLoadingTip->text(), "");
    EXPECT_EQ(server_->requestCount(), 0);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
}

TEST_F(PathLoadingTest, APictureThatFailsTwiceThenLandsSendsOneFailureCountOfTwo) {
    const int id = IdAt(15);
    Serve(id);
    OnDevice(id);
    // Thumbnail and configuration stay on the device, so the picture is the only file left to
    // fetch and the only one that can fail.
    fs::remove(PicturePath(id));
    server_->SetStatus(PictureUrlPath(id), 500);
    // The second failed attempt mends the server, so the third one lands.
    int failures = 0;
    // The failure event drives the server: the first one only counts, the second restores normal
    // answers. The third attempt then succeeds, which leaves exactly two failures.
    auto mend = EventManager::Handler::From([&](const EventObject&) {
        if (++failures == 2) server_->Reset();
    });
    EventManager::Instance().RegisterEvent(EventName::DownloadImageRecordFailedTime, mend);
    manager().WaitEnterGame = true;
    ActivityLoadingUIPanel* panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Entered());
    EventManager::Instance().UnRegisterEvent(EventName::DownloadImageRecordFailedTime, mend);
    EXPECT_EQ(panel->downloadImageFailedTimes(), 2);
    // The failures are reported once with their total and not once each.
    EXPECT_EQ(Sent("loading_failed"), 1);
    EXPECT_EQ(LastEvent("loading_failed").at("count"), "2");
    EXPECT_TRUE(fs::exists(PicturePath(id)));
}

TEST_F(PathLoadingTest, AConfigurationArrivingBeforeThePictureWaitsForThePictureStep) {
    const int id = IdAt(15);
    Serve(id);
    // The server holds back its answers, so the picture stays on its way for as long as the test
    // needs.
    server_->SetHold(true);
    manager().WaitEnterGame = true;
    ActivityLoadingUIPanel* panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    // The prefetch's configuration lands while the picture is still on its way.
    Put(ConfigPath(id), Board(5));
    // The event is fired by hand with the level's own path, just as if another download had
    // finished the file.
    DownloadTaskData done;
    done.SaveFilePath = ConfigPath(id);
    EventManager::Instance().FireValueEvent(EventName::ActivityConfigDownloadSuccess, done);
    StepSeconds(0.5f);
    // Steps are reported in order, so an early configuration must not move the bar or start the
    // level while the picture is missing.
    EXPECT_TRUE(progress.empty()) << "only logged";
    EXPECT_TRUE(waitEnterGame.empty());
    server_->SetHold(false);
    ASSERT_TRUE(Entered());
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    // The served configuration has the time 11 and the one put on disk has 5, so 5 proves which of
    // them was read.
    EXPECT_EQ(CurrentLevelGameData()->LevelGameSaveData->TotalTime, 5) << "the file found on disk";
    EXPECT_EQ(server_->requestCount(), 1) << "the picture only; the configuration was not fetched again";
    EXPECT_TRUE(panel->imageLoadOver());
}

TEST_F(PathLoadingTest, APictureAlreadyQueuedByThePrefetchWithoutEventsStillEndsThePictureStep) {
    const int id = IdAt(15);
    Serve(id);
    OnDevice(id);
    fs::remove(PicturePath(id));
    server_->SetHold(true);
    // Queued when the level was a later one: no event names.
    auto prefetch = DownloadTaskPools::GetFreeDownloadImageTask();
    // Same link and same target file as the screen's own request will have. The task carries no
    // event names, so its end alone would tell the screen nothing.
    prefetch->Data.Link = FileConfig::GetLevelImageDownloadLink(id, false);
    prefetch->Data.SaveFilePath = PicturePath(id);
    prefetch->Data.Retry = true;
    DownloadSimpleManager::Instance().InsertTask(prefetch);
    // Gives the queued task time to start before the screen asks for the same picture.
    StepSeconds(0.2f);
    manager().WaitEnterGame = true;
    ActivityLoadingUIPanel* panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    StepSeconds(0.5f);
    // The held picture must keep the step open. Otherwise the check after the release would prove
    // nothing.
    EXPECT_FALSE(panel->imageLoadOver());
    server_->SetHold(false);
    ASSERT_TRUE(Entered()) << "the screen's task joined the queued one and got its outcome";
    EXPECT_TRUE(panel->imageLoadOver());
    EXPECT_TRUE(fs::exists(PicturePath(id)));
}

TEST_F(PathLoadingTest, AResumedLevelLoadsItsBoardSaveRatherThanTheConfiguration) {
    const int id = IdAt(15);
    OnDevice(id, Board(11));
    // The configuration is read as a save record and only its time is changed, to 77. The two
    // files then differ in one number, which tells which of them was loaded.
    auto saved = FileUtility::DeSerializeJsonFromFileInMain<LevelGameSaveDataForSerializable>(ConfigPath(id));
    ASSERT_TRUE(saved);
    saved->TotalTime = 77;
    // The loaded save is a temporary that lives to the end of this statement, so its pointer is
    // used within the call and not kept.
    gdm().SaveLevelSaveData(id, LevelBoardSave::LoadSaveData(std::move(saved), ConfigPath(id)).get());
    Flush();
    ASSERT_TRUE(gdm().CheckHaveLevelSaveData(id));
    manager().WaitEnterGame = true;
    ASSERT_NE(Enter(15), nullptr);
    ASSERT_TRUE(Entered());
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    EXPECT_EQ(CurrentLevelGameData()->LevelGameSaveData->TotalTime, 77);
    // The configuration step (2) is skipped for a saved board.
    EXPECT_EQ(progress, (std::vector<int>{1, 3}));
}

TEST_F(PathLoadingTest, AConfigurationThatDoesNotReadIsFetchedOnceAgainThenTheEntryEnds) {
    const struct {
        const char* name;
        bool servedReads;
    } cases[] = {{"the fresh copy reads", true}, {"the fresh copy does not read either", false}};
    // The fetches while the screen works on the level (the home's own prefetch comes later).
    std::vector<std::string> fetched;
    bool counting = false;
    // Records the target path of each finished configuration download, but only while `counting`
    // is on.
    auto count = EventManager::ValueHandler<DownloadTaskData>::From([&](const DownloadTaskData& d) {
        if (counting) fetched.push_back(d.SaveFilePath);
    });
    EventManager::Instance().RegisterEvent<DownloadTaskData>(EventName::ActivityConfigDownloadSuccess, count);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own level. The first one leaves a good file for index 15 on the
        // device, so the second needs index 16 to start from a bad one.
        const int index = c.servedReads ? 15 : 16;
        const int id = IdAt(index);
        OnDevice(id, "not a board");
        Serve(id, c.servedReads ? Board(9) : "still not a board");
        waitEnterGame.clear();
        // The counter runs over all cases, so the wait below compares it with its value at the
        // start of this one.
        const int tips = tips_.networkTips;
        manager().WaitEnterGame = true;
        counting = true;
        ASSERT_NE(Enter(index), nullptr);
        // The good copy lets the level start with the time 9, which only the served file has. The
        // bad one must end in the network tip and the way home.
        if (c.servedReads) {
            ASSERT_TRUE(Entered());
            counting = false;
            EXPECT_EQ(CurrentLevelGameData()->LevelGameSaveData->TotalTime, 9);
            UIManager::Instance().RemovePanel(ActivityLoadingUIPanel::kPanelName, {}, false);
            StepSeconds(0.1f);
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return tips_.networkTips > tips; }));
        counting = false;
        ASSERT_TRUE(StepUntil([] {
            return UIManager::Instance().FindPanel(ActivityLoadingUIPanel::kPanelName) == nullptr;
        })) << "back home";
        EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kHomePanel), nullptr);
        EXPECT_TRUE(waitEnterGame.empty());
        EXPECT_EQ(path().GetCurrentCanPlayIndex(), index) << "the level stays current";
    }
    EventManager::Instance().UnRegisterEvent<DownloadTaskData>(EventName::ActivityConfigDownloadSuccess, count);
    // One entry per level, in order. Fetching again after the second bad copy would add another
    // entry for index 16, and with a server that keeps sending it the screen would never end.
    EXPECT_EQ(fetched, (std::vector<std::string>{ConfigPath(IdAt(15)), ConfigPath(IdAt(16))}))
        << "one fresh copy per bad file, no more";
}

TEST_F(PathLoadingTest, APictureThatCannotBeHadEndsWithTheTipAndTheWayHome) {
    const int id = IdAt(15);
    OnDevice(id);
    // The picture is neither on the device nor on the server, so every attempt fails.
    fs::remove(PicturePath(id));
    manager().WaitEnterGame = true;
    ASSERT_NE(Enter(15), nullptr);
    ASSERT_TRUE(StepUntil([this] { return tips_.networkTips > 0; }));
    // The screen must still be there half a second after the tip, so that the player can read why
    // the level did not start.
    StepSeconds(0.5f);
    EXPECT_NE(UIManager::Instance().FindPanel(ActivityLoadingUIPanel::kPanelName), nullptr) << "a second first";
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(ActivityLoadingUIPanel::kPanelName) == nullptr; }));
    EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kHomePanel), nullptr);
    EXPECT_TRUE(waitEnterGame.empty());
    // Failing to load does not use up the level, and the player can try the same one again from
    // home.
    EXPECT_EQ(path().GetCurrentCanPlayIndex(), 15);
    EXPECT_EQ(Sent("loading_failed"), 1);
    // The number of attempts is left open here. It only has to be above zero.
    EXPECT_GT(std::stoi(LastEvent("loading_failed").at("count")), 0);
}

TEST_F(PathLoadingTest, TheTipsGoOnFromScreenToScreen) {
    const int id = IdAt(15);
    Serve(id);
    // The held picture keeps the screen waiting, so that its tips can be watched.
    server_->SetHold(true);
    const LocalizationManager& texts = LocalizationManager::Instance();
    // There are three tips, with the keys 2000003 to 2000005. Index 2 shows the last of them and
    // moves the stored index to 3, which the next screen wraps round to the first.
    gdm().KeepGameData.LoadingTipIndex = 2;
    ActivityLoadingUIPanel* panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    StepSeconds(0.1f);
    EXPECT_EQ(panel->views().loadingTip->text(), texts.GetLocalizationString(2000005)) << "the third tip";
    EXPECT_EQ(gdm().KeepGameData.LoadingTipIndex, 3);
    // The screen goes away in the middle of a tip. The next one continues from the index in the
    // kept game data and not from anything in the panel.
    UIManager::Instance().RemovePanel(ActivityLoadingUIPanel::kPanelName, {}, false);
    StepSeconds(0.1f);
    panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    StepSeconds(0.1f);
    EXPECT_EQ(panel->views().loadingTip->text(), texts.GetLocalizationString(2000003)) << "the first again";
    EXPECT_NE(panel->views().loadingIcon->sprite(), nullptr);
    // One tip lasts 0.2 + 2 + 0.2 s.
    StepSeconds(2.5f);
    // The second screen has now run for 2.6 s. The first tip ended at 2.4 s and the second lasts
    // until 4.8 s, so the reading falls well inside the second.
    EXPECT_EQ(panel->views().loadingTip->text(), texts.GetLocalizationString(2000004));
    // Lets the held request finish before the server is shut down.
    server_->SetHold(false);
}

TEST_F(PathLoadingTest, TheScreenShowsTheBarAndTheTip) {
    constexpr int kWidth = 1080, kHeight = 1920;
    auto backend = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
    // The UI system takes over the backend on the next line, so a plain pointer is kept for
    // reading pixels.
    engine::OffscreenBackend* offscreen = backend.get();
    engine::UISystem::Instance().SetBackend(std::move(backend));
    const int id = IdAt(15);
    Serve(id);
    server_->SetHold(true);
    ActivityLoadingUIPanel* panel = Enter(15);
    ASSERT_NE(panel, nullptr);
    // Past 5 s: the tip is faded in, the bar has crept on and the bottom line runs.
    StepSeconds(6.3f);
    EXPECT_TRUE(panel->bottomTipStarted());
    EXPECT_FALSE(panel->views().bottomLoadingTip->text().empty());
    EXPECT_GT(panel->views().tipCanvasGroup->alpha(), 0.9f);
    // Only for looking at the result by eye: without the environment variable no file is written.
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR")) offscreen->SavePng(std::string(dir) + "/path-loading.png");
    // The bar: its fill at the left end, its frame at the right end, on the background.
    auto pixelOf = [&](engine::RectTransform* rect, float u) {
        // Takes two opposite corners and reads a point at the fraction u of the width and at mid
        // height. World y grows upwards while pixel rows count from the top, hence the flip: y = 0
        // becomes row 1919.
        const auto corners = rect->GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * u;
        const float y = (corners[0].y + corners[2].y) / 2;
        return offscreen->ReadPixel(int(x), kHeight - 1 - int(y));
    };
    const engine::Color32 fill = pixelOf(panel->views().progress, 0.5f);
    // At 97 percent of the width the point lies beyond the part filled so far, so it shows the
    // frame and not the fill.
    const engine::Color32 frame = pixelOf(panel->views().progressBg, 0.97f);
    // A point near the corner of the screen, clear of the bar, gives the background colour to
    // compare with.
    const engine::Color32 paper = offscreen->ReadPixel(10, 10);
    // A margin of 40 leaves room for shading and smoothing at the edges, while a grey or white bar
    // would still fail.
    EXPECT_GT(fill.g, fill.r + 40) << "the green fill";
    EXPECT_NE(frame.r, fill.r);
    EXPECT_NE(frame.r, paper.r) << "the frame stands out of the background";
    server_->SetHold(false);
}

TEST_F(PathLoadingTest, LevelOneFromAnEmptySaveFolderCopiesThePackageAndOpensItsBoard) {
    // Uses the package made by the build instead of the test's empty one. TearDown puts back the
    // folder that SetUp remembered, so this change needs no undoing here.
    engine::Application::Instance().SetStreamingAssetsPath(TESSAVEL_BINARY_DIR "/content/StreamingAssets");
    ASSERT_EQ(path().GetCurrentCanPlayIndex(), 0) << "a new player";
    const int id = IdAt(0);
    // The picture must be missing beforehand, otherwise finding it later would not prove that it
    // was copied.
    ASSERT_FALSE(fs::exists(PicturePath(id)));
    ASSERT_TRUE(path().CheckCanEnterNextLevel());
    // Entered directly and not through Enter, which would set the index. Here the index has to be
    // the one a new save starts with.
    path().EnterNextLevel();
    ASSERT_TRUE(Entered());
    EXPECT_TRUE(fs::exists(PicturePath(id)));
    EXPECT_TRUE(fs::exists(FileConfig::GetLevelImagePersistentPath(id, true)));
    EXPECT_TRUE(fs::exists(ConfigPath(id)));
    EXPECT_EQ(server_->requestCount(), 0) << "the package had every file";
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ID, id);
    EXPECT_EQ(level->ActivityLevelIndex, 0);
    // The builders go on to the board.
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow(GameUIPanel::kPanelName); }));
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(ActivityLoadingUIPanel::kPanelName) == nullptr; }))
        << "the in-level screen removes the loading screen";
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    // Pieces may lie on the table or still be in the box, depending on the level, so their sum is
    // checked.
    EXPECT_GT(CurrentLevelGameData()->PieceTable->size() + CurrentLevelGameData()->AllInBoxPieceData->size(), 0u);
}

// A stored board's cell or position "x_y" as two whole numbers.
std::pair<int, int> CellOf(const std::string& text) {
    // "12_3" gives 12 and 3. A stored piece without a position is passed in as an empty text, on
    // which std::stoi throws, so such a board fails the test.
    const size_t cut = text.find('_');
    return {std::stoi(text.substr(0, cut)), std::stoi(text.substr(cut + 1))};
}

// Every shipped path level has its board, both pictures, and the built-in rows their package copy.
// The first twelve are the grids the path starts with; from the thirteenth on every run of six
// levels brings a tile, a ring, a block and a shaped level, each a board the game can build: its
// table row exists and its pieces fit it.
TEST_F(PathLoadingTest, EveryShippedPathLevelHasABoardAndPictures) {
    const fs::path content = TESSAVEL_BINARY_DIR "/content";
    // The tables arrive through callbacks, so both flags must be set before the first row is
    // looked up.
    bool tilesRead = false, ringsRead = false;
    gdm().LoadTukuaiDifficultyConfigData([&] { tilesRead = true; });
    gdm().LoadRingDifficultyConfigData([&] { ringsRead = true; });
    ASSERT_TRUE(StepUntil([&] { return tilesRead && ringsRead; }));
    using T = ActivityLevelType;
    std::set<int> kinds;
    // One set of kinds for each run of six levels from the thirteenth on.
    std::vector<std::set<std::string>> runs;
    for (int index = 0; index < path().GetTotalLevelCount(); ++index) {
        const int id = IdAt(index);
        SCOPED_TRACE(id);
        const std::string name = "Level_" + std::to_string(id) + ".txt";
        auto board = FileUtility::DeSerializeJsonFromFileInMain<LevelGameSaveDataForSerializable>(
            (content / "Tessavel/Config/Activities" / name).string());
        ASSERT_TRUE(board && board->PieceDataMap);
        const auto& pieces = *board->PieceDataMap;
        const auto type = T(board->ActivityLevelType);
        kinds.insert(board->ActivityLevelType);
        // Shaped levels are told by their game mode and not by their type, which is Blank or Canju
        // as for ordinary grids.
        const bool shaped = board->GameMode == int(GameMode::Round);
        std::string kind;
        if (type == T::Tukuai) {
            kind = "tile";
            const auto row = gdm().GetTukuaiDifficultyData(TukuaiType(board->TukuaiLevelType),
                                                           TukuaiDifficultyType(board->LevelDifficultyType),
                                                           board->LayoutIndex);
            ASSERT_TRUE(row) << "the tile table has the level's row";
            // Holds the template of each slot. Square tiles all share template 0. For the others
            // the counts are spread out in order: counts of 2 and 3 give 0, 0, 1, 1, 1.
            std::vector<int> templateOf;
            if (board->TukuaiLevelType == int(TukuaiType::Square))
                templateOf.assign(size_t(row->TotalCount), 0);
            else
                for (size_t t = 0; t < row->UseTemplatePieceCount.size(); ++t)
                    templateOf.insert(templateOf.end(), size_t(row->UseTemplatePieceCount[t]), int(t));
            ASSERT_EQ(pieces.size(), templateOf.size()) << "one entry per tile";
            std::set<int> slots;
            for (const auto& [key, tile] : pieces) {
                const auto [i, j] = CellOf(key);
                const auto [slot, again] = CellOf(tile.Position.value_or(std::string()));
                // Tile and slot are single numbers written twice, as in "4_4", so both halves must
                // agree.
                ASSERT_EQ(i, j);
                ASSERT_EQ(slot, again) << "a slot is stored in both coordinates";
                // Both numbers are used as indices into templateOf just below, so a value out of
                // range has to stop the test first.
                ASSERT_TRUE(i >= 0 && i < int(templateOf.size()) && slot >= 0 && slot < int(templateOf.size()));
                EXPECT_EQ(templateOf[size_t(slot)], templateOf[size_t(i)]) << "tile " << i << " in a slot of its kind";
                EXPECT_NE(slot, i) << "no tile starts home";
                slots.insert(slot);
            }
            // A slot used twice would make the set smaller than the number of tiles. With the
            // range check above, this means that every slot is taken exactly once.
            EXPECT_EQ(slots.size(), pieces.size()) << "one tile per slot";
        } else if (type == T::Ring) {
            kind = "ring";
            const auto row = gdm().GetRingDifficultyData(RingType(board->LevelDifficultyType));
            ASSERT_TRUE(row) << "the ring table has the level's row";
            ASSERT_EQ(int(pieces.size()), row->RingCount);
            for (int i = 0; i < row->RingCount; ++i) {
                // Rings are keyed by their number written twice, from "0_0" upwards, so a gap in
                // the numbering is caught here even when the count is right.
                const auto ring = pieces.find(std::to_string(i) + "_" + std::to_string(i));
                ASSERT_NE(ring, pieces.end()) << "ring " << i;
                // For a ring the position is not a cell: its first number must be 0 and the second
                // is the starting angle in degrees. Angles within 20 of upright on either side are
                // refused, as such a ring would look almost solved.
                const auto [locked, angle] = CellOf(ring->second.Position.value_or(std::string()));
                EXPECT_EQ(locked, 0);
                EXPECT_TRUE(angle > 20 && angle < 340) << "ring " << i << " starts away from upright: " << angle;
            }
        } else {
            const auto row = gdm().FindLevelDifficultyData(LevelDifficultyType(board->LevelDifficultyType));
            ASSERT_TRUE(row);
            if (shaped) {
                kind = "shaped";
                EXPECT_TRUE(type == T::Blank || type == T::Canju);
                EXPECT_TRUE(board->LevelDifficultyType >= 0 && board->LevelDifficultyType <= 2)
                    << "a difficulty the shaped templates have";
            } else {
                // A plain grid fills every cell. Shaped boards are left out because their outline
                // does not have to cover the whole rectangle.
                EXPECT_EQ(pieces.size(), size_t(row->RowCount * row->ColumnCount));
            }
            if (type == T::Block || type == T::CanjuBlock) {
                kind = "block";
                // Joints agree both ways, and a block is all placed or all to deal.
                auto at = [&](int x, int y) -> const PieceGameDataForSerializable* {
                    const auto it = pieces.find(std::to_string(x) + "_" + std::to_string(y));
                    // Null for a cell that has no piece, which also covers the edge of the board.
                    return it == pieces.end() ? nullptr : &it->second;
                };
                int placed = 0;
                for (const auto& [key, piece] : pieces) {
                    const auto [x, y] = CellOf(key);
                    const auto* up = at(x, y + 1);
                    const auto* right = at(x + 1, y);
                    // Looking only up and to the right is enough to compare both sides of every
                    // shared edge once. With no neighbour on that side the right-hand value is
                    // false, so a piece on the border must not claim a joint there.
                    EXPECT_EQ(piece.IsUpJoint, up && up->IsDownJoint) << key;
                    EXPECT_EQ(piece.IsRightJoint, right && right->IsLeftJoint) << key;
                    if (piece.IsUpJoint) {
                        // Joined pieces must have the same state. Since this holds across each
                        // joint, it holds for the whole block, however many pieces it has.
                        EXPECT_EQ(piece.PieceState, up->PieceState) << key;
                    }
                    if (piece.IsRightJoint) {
                        EXPECT_EQ(piece.PieceState, right->PieceState) << key;
                    }
                    placed += piece.PieceState == int(PieceStateID::Complete);
                }
                // A CanjuBlock level must have at least one placed piece and a Block level must
                // have none.
                EXPECT_EQ(placed > 0, type == T::CanjuBlock) << "only the endgame starts with blocks placed";
            }
        }
        if (index < 12) {
            // An empty kind means that the level is no tile, ring or block level. Shaped boards
            // can also be blocks, so that flag is checked as well.
            EXPECT_TRUE(kind.empty() && !shaped) << "the first levels stay grids";
        } else {
            // Index 12, 18, 24 and so on open a new run. Plain grids add no kind to it, so up to
            // two of the six levels may be grids.
            if ((index - 12) % 6 == 0) runs.emplace_back();
            if (!kind.empty()) runs.back().insert(kind);
        }
        for (const char* size : {"NormalImage", "LittleImage"}) {
            const std::string picture = std::string(size) + "/" + std::to_string(id) + ".jpg";
            EXPECT_TRUE(fs::exists(content / "Tessavel/Image/DownLoad" / picture));
            // Compared in both directions: the first ten levels must be in the package and later
            // ones must not, as they would only make it larger.
            EXPECT_EQ(fs::exists(content / "StreamingAssets/DownLoad" / picture), index < 10);
        }
        EXPECT_EQ(fs::exists(content / "StreamingAssets/DownLoad/Activities" / name), index < 10);
        if (index < 2) {
            EXPECT_EQ(board->LevelDifficultyType, int(LevelDifficultyType::Four)) << "small grids first";
        }
    }
    // The path must use exactly these six types. A new one appearing in the content fails here
    // until it is added to the list.
    EXPECT_EQ(kinds, (std::set<int>{int(T::Canju), int(T::Tukuai), int(T::Block), int(T::Blank), int(T::CanjuBlock),
                                    int(T::Ring)}));
    // Without any run the loop below would pass without checking anything.
    ASSERT_FALSE(runs.empty());
    // The last run is held to the same rule even when the path ends inside it, so a change to the
    // number of levels must still leave all four kinds there.
    for (size_t r = 0; r < runs.size(); ++r)
        EXPECT_EQ(runs[r], (std::set<std::string>{"tile", "ring", "block", "shaped"})) << "run " << r;
}

}  // namespace
}  // namespace tessavel::testing
