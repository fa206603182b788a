// The facade's decoration-story values, the device-id report, the routines it runs for the board,
// and the end of the cache clean-up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/core/GameObject.h"
#include "framework/assets/ResMgr.h"
#include "gamedata/game/GameDataResMgrHost.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel::testing {
namespace {

// Carries no behaviour of its own; it only gives the tests a component on which coroutines can
// run.
struct Root : engine::Behaviour {};

class DecorationDataTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Chapter numbers and scene numbers differ by four in these tables, chapter 1 being scene
        // 5, so code that takes one for the other finds the wrong rows or none.
        WriteContent("Config/Decoration/DecorationTask.txt",
                     R"([{"DecorateId":5001,"DecoorateType":1},{"DecorateId":5002,"DecoorateType":2},)"
                     R"({"DecorateId":5003,"DecoorateType":4},{"DecorateId":6001,"DecoorateType":1}])");
        WriteContent(
            "Config/Decoration/DecorationChapter.txt",
            R"([{"Id":1,"SceneId":5},{"Id":2,"SceneId":6},{"Id":3,"SceneId":7},{"Id":4,"SceneId":8},)"
            R"({"Id":5,"SceneId":9}])");
        WriteContent("Config/Decoration/DecorationLevel.txt", R"({"1":{"StartLevel":1,"EndLevel":20}})");
        StartUp();
        // StartUp does not load the decoration tables, so they are loaded here. It has to come
        // second, because InitData inside StartUp creates the owner that holds the decoration
        // settings.
        ASSERT_TRUE(Run(&GameDataManager::LoadDecorationConfig));
    }
    // Kept out of SetUp so that a test can look at the facade before the save is loaded.
    void LoadSave() {
        ASSERT_TRUE(Run(&GameDataManager::LoadHelpGameData));
        // The first start seeds the download lists and saves them.
        ASSERT_TRUE(StepUntil([&] { return !gdm().HasPendingSaves(); }));
        // Having no pending save only means that the copy was handed to the worker. Draining waits
        // for the file itself, so that a later read does not meet a half-done first start.
        ASSERT_TRUE(Drain());
    }
    // Goes to the file and not to the live record, so a check through it proves that the value was
    // written.
    static std::unique_ptr<HelpGameSaveData> ReadSave() {
        return ReadRecord<HelpGameSaveData>(FileConfig::GetHelpGameSaveDataFilePersistentPath(true));
    }
};

TEST_F(DecorationDataTest, StartUpLoadsTheTablesAndAFreshSave) {
    LoadSave();
    ASSERT_NE(DecorationChapterCFG::getVo(2), nullptr);
    EXPECT_EQ(DecorationChapterCFG::getVo(2)->SceneId, 6);
    EXPECT_EQ(gdm().HelpGameConfig->GetLevelDecorationData(1), (LevelDecorationData{1, 20}));
    EXPECT_EQ(gdm().StarCount(), 1);
    EXPECT_EQ(gdm().ShowStarCount(), 1);
    ASSERT_NE(gdm().HelpGameData(), nullptr);
    EXPECT_EQ(gdm().HelpGameData()->mCurrentHelpSceneId, 1);
    EXPECT_TRUE(gdm().IsSceneDownloaded(1) && gdm().IsSceneDownloaded(2) &&
                gdm().IsScrollMapImageDownload(2));
    auto saved = ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->HadDownloadedSceneList, (std::vector<int>{1, 2}));

    // What the player record asks of the decoration story goes through the facade.
    auto& hooks = RecordServices::Instance().decorationProgress();
    // The argument -1 stands for the current chapter, which is 1 in a fresh save. Scene 5 has the
    // rows 5001, 5002 and 5003; the last, of type 4, is not counted, which leaves 2. Row 6001
    // belongs to another scene.
    EXPECT_EQ(hooks.GetScenceTotalDecorationCount(-1), 2)
        << "chapter 1 is scene 5; its talk row is not buyable";
    EXPECT_EQ(hooks.GetHadDecoratedCount(), 0);
    EXPECT_EQ(hooks.GetShowSceneId(-1), 1);
}

TEST_F(DecorationDataTest, EveryValueIsSavedAQuietSecondAfterItsChange) {
    LoadSave();
    // A row changes one value through the facade, and its predicate looks for that value in a
    // record read from disk.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool(const HelpGameSaveData&)> stored;
    };
    // The rows run on the same save without a reset, so the lists build on what the first start
    // seeded: adding scene 5 to {1, 2} gives {1, 2, 5}, and removing image 2 leaves {1}. A new row
    // needs a value the save does not hold yet, or the early check fails.
    const std::vector<Case> cases{
        {"StarCount", [] { gdm().SetStarCount(40); },
         [](const HelpGameSaveData& s) { return s.StarCount == 40; }},
        {"ShowStarCount", [] { gdm().SetShowStarCount(30); },
         [](const HelpGameSaveData& s) { return s.ShowStarCount == 30; }},
        {"HadShowHelpSceneTalk", [] { gdm().SetHadShowHelpSceneTalk(3); },
         [](const HelpGameSaveData& s) { return s.HadShowHelpSceneTalk == 3; }},
        {"IsHadPlayedHGScrollMapUnlockAni", [] { gdm().SetIsHadPlayedHGScrollMapUnlockAni(true); },
         [](const HelpGameSaveData& s) { return s.IsHadPlayedHGScrollMapUnlockAni; }},
        {"HaveShowEntranceGuide", [] { gdm().SetHaveShowEntranceGuide(true); },
         [](const HelpGameSaveData& s) { return s.HaveShowEntranceGuide; }},
        {"HelpGameData",
         [] {
             // Works on a copy and hands it back through the setter, since it is the setter that
             // starts the save countdown.
             HelpGameData data = *gdm().HelpGameData();
             data.mCurrentHelpSceneId = 4;
             data.mHadDecoratedIdList = std::vector<int>{8001};
             gdm().SetHelpGameData(data);
         },
         [](const HelpGameSaveData& s) {
             return s.HelpGameData && s.HelpGameData->mCurrentHelpSceneId == 4 &&
                    s.HelpGameData->mHadDecoratedIdList == std::vector<int>{8001};
         }},
        {"a downloaded scene", [] { gdm().SetDownloadScene(5, false); },
         [](const HelpGameSaveData& s) {
             return s.HadDownloadedSceneList == std::vector<int>{1, 2, 5};
         }},
        {"a removed cover image", [] { gdm().RemoveDownloadScrollMapImage(2); },
         [](const HelpGameSaveData& s) { return s.HadDownloadScrollMapImageList == std::vector<int>{1}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        frames_.StepSeconds(0.5f);
        // Drained before the early read as well. Without it a write made too soon might still be
        // waiting in the worker, and the check below would pass by luck.
        ASSERT_TRUE(Drain());
        auto early = ReadSave();
        ASSERT_TRUE(early);
        EXPECT_FALSE(c.stored(*early)) << "written before the quiet second was over";
        // Together with the first half second this makes 1.1 s since the change, just past the
        // limit.
        frames_.StepSeconds(0.6f);
        ASSERT_TRUE(Drain());
        auto late = ReadSave();
        ASSERT_TRUE(late);
        EXPECT_TRUE(c.stored(*late));
    }
}

TEST_F(DecorationDataTest, AddingStarsMarksTheCloudCopyAndSavesAtOnceWhenAsked) {
    LoadSave();
    // A fresh save starts with 1 star, so 3 more make 4. No time is stepped before the file is
    // read.
    gdm().AddStarCount(3, true);
    EXPECT_EQ(neighbours_.cloud.dirtyCount(), 1);
    ASSERT_TRUE(Drain());
    auto saved = ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->StarCount, 4) << "written without waiting a second";

    // 4 - 10 = -6. Without the request for an immediate save the cloud copy is still marked, but
    // the file waits for its countdown.
    gdm().AddStarCount(-10, false);
    EXPECT_EQ(gdm().StarCount(), -6) << "the balance has no floor";
    EXPECT_EQ(neighbours_.cloud.dirtyCount(), 2);
    EXPECT_TRUE(gdm().HasPendingSaves());
}

TEST_F(DecorationDataTest, BeforeTheSaveLoadsReadsAreDefaultsAndWritesAreRefused) {
    LogCapture log;
    EXPECT_EQ(gdm().StarCount(), 0);
    EXPECT_EQ(gdm().HelpGameData(), nullptr);
    EXPECT_FALSE(gdm().IsSceneDownloaded(1));
    // A chapter given by number comes back unchanged even without a save; only -1 needs the
    // record.
    EXPECT_EQ(gdm().GetShowSceneId(4), 4);
    gdm().SetStarCount(5);
    gdm().AddStarCount(5, true);
    EXPECT_TRUE(log.HasWarning("StarCount"));
    // A refused write must leave no trace: marking the cloud copy or starting a countdown here
    // would announce a change that never happened.
    EXPECT_EQ(neighbours_.cloud.dirtyCount(), 0);
    EXPECT_FALSE(gdm().HasPendingSaves());
    LoadSave();
    EXPECT_EQ(gdm().StarCount(), 1) << "the refused writes did not reach the loaded record";
}

TEST_F(DecorationDataTest, DownloadListsAndTheShownChapter) {
    LoadSave();
    HelpGameData data = *gdm().HelpGameData();
    data.mCurrentHelpSceneId = 7;
    gdm().SetHelpGameData(data);
    gdm().SetDownloadScene(9, false);
    gdm().SetDownloadScene(5, false);
    // Downloaded are 1, 2, 5 and 9, and the current chapter is 7. Since 7 itself is not there and
    // 9 lies beyond it, 5 is the best one to show. Asking for 9 by number skips this search.
    EXPECT_EQ(gdm().GetShowSceneId(-1), 5) << "the highest downloaded chapter below the current one";
    EXPECT_EQ(gdm().GetShowSceneId(9), 9);
    EXPECT_FALSE(gdm().IsAllSceneDownloaded());
    // Starts at 3 because the first start already seeded 1 and 2.
    for (int id = 3; id <= GameDataManager::HelpGameSceneCount; ++id) gdm().SetDownloadScene(id, true);
    EXPECT_TRUE(gdm().IsAllSceneDownloaded());
    gdm().RemoveDownloadScene(30);
    EXPECT_FALSE(gdm().IsAllSceneDownloaded());
}

// ---- Device-id report ----------------------------------------------------------------------------

class DeviceIdReportTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        root_ = engine::GameObject::Create("Root")->AddComponent<Root>();
        // Only the binding to a behaviour is set up, since the report runs as a coroutine on it.
        // No StartUp is needed for these tests.
        gdm().Init(engine::Ref<engine::Behaviour>(root_));
        // Stands in for the server. Answers are either given on the spot or kept in pending_ for
        // the test to give later. The immediate answer is moved out and popped before it is
        // called, so the list is already consistent if the call leads to another send.
        neighbours_.cloud.SetDeviceIdSender([this](ICloudSave::Answer answer) {
            ++sends_;
            pending_.push_back(std::move(answer));
            if (immediate_) {
                auto now = std::move(pending_.back());
                pending_.pop_back();
                now(succeedAt_ == sends_);
            }
        });
    }
    Root* root_ = nullptr;
    int sends_ = 0;
    bool immediate_ = true;
    // The number of the send that gets accepted. Counting starts at 1, so 0 means that no send
    // ever is.
    int succeedAt_ = 0;
    // Filled in send order when immediate_ is off: pending_[0] answers the first send, pending_[2]
    // the third.
    std::vector<ICloudSave::Answer> pending_;
};

TEST_F(DeviceIdReportTest, ARefusedReportIsRepeatedEverySecondUntilAccepted) {
    succeedAt_ = 3;
    int done = 0;
    gdm().SendDeviceInfoToServer([&] { ++done; });
    EXPECT_EQ(sends_, 0) << "the first send waits a frame";
    frames_.Step(0.1f);
    EXPECT_EQ(sends_, 1);
    // The first send came at 0.1 s and was refused; the second follows by 1.15 s and the third,
    // the accepted one, by 2.15 s.
    frames_.StepSeconds(1.05f);
    EXPECT_EQ(sends_, 2);
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(sends_, 3);
    EXPECT_EQ(done, 1);
    frames_.StepSeconds(3.0f);
    EXPECT_EQ(sends_, 3) << "an accepted report ends";
    EXPECT_FALSE(gdm().isSendingDeviceId());
}

TEST_F(DeviceIdReportTest, ASlowAnswerWaitsTwoSecondsAndLateAnswersAreIgnored) {
    immediate_ = false;
    int done = 0;
    gdm().SendDeviceInfoToServer([&] { ++done; });
    frames_.Step(0.1f);
    ASSERT_EQ(sends_, 1);
    // With no answer there is one second of waiting for it and one before the next try. At 1.6 s
    // the count is therefore still 1, and at 2.2 s it is 2.
    frames_.StepSeconds(1.5f);
    EXPECT_EQ(sends_, 1) << "no answer: one more second before the next send";
    frames_.StepSeconds(0.6f);
    ASSERT_EQ(sends_, 2);
    // An answer belongs to its own send. This one arrives while the second send is waiting and
    // must not end the report, so a third send follows.
    pending_[0](true);
    frames_.StepSeconds(2.1f);
    EXPECT_EQ(done, 0) << "the answer to the first send came after the second one";
    EXPECT_EQ(sends_, 3);
    pending_[2](true);
    // The accepted answer is given time to be noticed by the waiting routine before the callback
    // is checked.
    frames_.StepSeconds(1.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(gdm().isSendingDeviceId());
}

TEST_F(DeviceIdReportTest, ANewReportStopsTheRunningOne) {
    int first = 0, second = 0;
    gdm().SendDeviceInfoToServer([&] { ++first; });
    // Lets the first report send once and be refused, so that it is in its retry wait when the
    // second one starts.
    frames_.Step(0.1f);
    gdm().SendDeviceInfoToServer([&] { ++second; });
    // Accepts whichever send comes next. If the first report were still alive it could take that
    // answer, and its own counter would show it.
    succeedAt_ = sends_ + 1;
    frames_.Step(0.1f);
    frames_.StepSeconds(3.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(DeviceIdReportTest, WithoutAnAccountTheReportIsRefusedAndNothingIsBound) {
    // With no cloud service set, the services still hand out an object that can be called, and it
    // refuses at once instead of staying silent.
    GameDataServices::Instance().SetCloudSave(nullptr);
    bool answered = false, accepted = true;
    GameDataServices::Instance().cloudSave().SendDeviceIdToServer([&](bool ok) {
        answered = true;
        accepted = ok;
    });
    EXPECT_TRUE(answered) << "answered at once";
    EXPECT_FALSE(accepted);

    LogCapture log;
    // Drops the behaviour bound in SetUp. With nothing to run the routine on, the request logs an
    // error and does not count as sending.
    gdm().ResetForTests();
    gdm().SendDeviceInfoToServer();
    EXPECT_TRUE(log.HasError("设备id"));
    EXPECT_FALSE(gdm().isSendingDeviceId());
}

// ---- Routines run for the board ----------------------------------------------------------------------

TEST_F(GameDataTest, TheTemplateRoutinesRunTheLoadersToTheirEnd) {
    // Only the square template gets a file. The shaped one is left out so that the same test
    // covers a missing table.
    WriteContent("Config/Mask/-2.txt",
                 R"({"0_0":{"Pos":"0_0","LeftPos":"-1_-1","RightPos":"1_0","UpPos":"0_1","DownPos":"-1_-1",)"
                 R"("UpType":1,"DownType":0,"RightType":-1,"LeftType":0}})");
    Root* root = engine::GameObject::Create("Root")->AddComponent<Root>();
    std::unique_ptr<PieceMaskTable> grid;
    std::unique_ptr<PieceMaskTableForRound> round;
    // Kept apart from the pointer: a callback with a null table and no callback at all would
    // otherwise look the same.
    bool roundCalled = false;
    auto gridRun = root->StartCoroutine(GameDataManager::GetLevelDifficultyMaskData(
        LevelDifficultyType::Four, [&](std::unique_ptr<PieceMaskTable> t) { grid = std::move(t); }));
    auto roundRun = root->StartCoroutine(GameDataManager::GetLevelDifficultyMaskForRoundConfig(
        LevelDifficultyType::Six, [&](std::unique_ptr<PieceMaskTableForRound> t) {
            round = std::move(t);
            roundCalled = true;
        }));
    // The callbacks write to locals of this test by reference, so both routines have to finish
    // before it goes on.
    ASSERT_TRUE(StepUntil([&] { return gridRun.IsDone() && roundRun.IsDone(); }));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->size(), 1u);
    // Positions are text in the table and become vectors on load: the key "0_0" is (0, 0) and
    // "1_0" is (1, 0).
    EXPECT_EQ(grid->at(engine::Vector2(0, 0)).RightPos, engine::Vector2(1, 0));
    EXPECT_TRUE(roundCalled) << "a missing shaped template still calls back";
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->empty());
}

// ---- The end of the cache clean-up -----------------------------------------------------------------

TEST_F(DecorationDataTest, ClearingTheCacheFreesTheScenesOfFinishedChapters) {
    LoadSave();
    HelpGameData data = *gdm().HelpGameData();
    // With 5 as the current chapter, 3 and 4 are finished and 5 is in use. Scenes 1 and 2 were
    // seeded by the first start.
    data.mCurrentHelpSceneId = 5;
    gdm().SetHelpGameData(data);
    for (int id : {3, 4, 5}) gdm().SetDownloadScene(id, false);
    GameDataResMgrHost host;
    // The manager is reset before and after, so that neither an earlier instance nor this one is
    // seen by another test.
    ResMgr::ResetForTests();
    auto* mgr = engine::GameObject::Create("ResMgr")->AddComponent<ResMgr>();
    mgr->SetHost(&host);

    gdm().ClearCache(true);
    ASSERT_TRUE(StepUntil([&] { return !gdm().IsSceneDownloaded(3); }));
    EXPECT_FALSE(gdm().IsSceneDownloaded(4));
    EXPECT_TRUE(gdm().IsSceneDownloaded(5)) << "the shown chapter stays";
    EXPECT_TRUE(gdm().IsSceneDownloaded(1) && gdm().IsSceneDownloaded(2)) << "the shipped chapters stay";
    // The host is a local object held by pointer, so it is detached before it goes out of scope.
    mgr->SetHost(nullptr);
    ResMgr::ResetForTests();
}

TEST_F(DecorationDataTest, TheDownloaderSeesTheGameData) {
    LoadSave();
    // The host keeps no state that this test has to fill: what the facade loaded is visible
    // through it, and what is set through it shows up in the facade.
    GameDataResMgrHost host;
    ASSERT_TRUE(host.GetChapterVo(3));
    EXPECT_EQ(host.GetChapterVo(3)->SceneId, 7);
    EXPECT_FALSE(host.GetChapterVo(60));
    EXPECT_EQ(host.CurrentHelpSceneId(), 1);
    host.SetDownloadScene(4, false);
    EXPECT_TRUE(gdm().IsSceneDownloaded(4));
    host.SetDownloadScrollMapImage(4, false);
    EXPECT_TRUE(host.IsScrollMapImageDownload(4));
    host.RemoveDownloadScene(4);
    EXPECT_FALSE(host.IsSceneDownloaded(4));
    gdm().KeepGameData.SetHaveInternet(true);
    EXPECT_TRUE(host.HasNetwork());
    gdm().KeepGameData.ShowHelpGameEntranceLoading = true;
    host.ClearShowHelpGameEntranceLoading();
    EXPECT_FALSE(gdm().KeepGameData.ShowHelpGameEntranceLoading);
    host.ShowNetworkTip();
    EXPECT_EQ(neighbours_.tips.networkTipCount(), 1);
}

}  // namespace
}  // namespace tessavel::testing
