// The in-level screen's win on the composed game: a list level that waits for its progress bar,
// the coins at the win (none for a new player or a stage level) recorded together with the
// completion, the counts reported to the daily tasks and the leaderboard, a win while combo counts
// are still showing, the hand-over to the level-complete panel of the level's kind with its two
// events, its timing without the leaderboard, the tap to continue with it, a TwentyFive level
// while a timed event is open, and the finish reports sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/compose/ComposeGame.h"
#include "progression/CompAllLevelContinueUIPanel.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelFlowServices.h"
#include "board/core/PlayCountServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/InLevelScreensAnswer.h"
#include "level/screen/InLevelFixture.h"
#include "level/screen/TapToContinuePanel.h"
#include "persistence/SaveRegistry.h"
#include "gamedata/game/GameDataServices.h"
#include "support/LevelEventDoubles.h"

namespace tessavel::testing {
namespace {

using T = ActivityLevelType;

// A level-complete panel that only exists, so its creation reaches the win's createComplete.
class StubContinuePanel final : public UIPanel {};

class WinSequenceTest : public InLevelTest {
protected:
    void SetUp() override {
        InLevelTest::SetUp();
        // What a win reports to the task board is read off the counting answer.
        PlayCountServices::Instance().SetDailyTasks(&PlayCountServices::Instance().countedDailyTasks());
        engine::AssetStore::Instance().RegisterTemplate(std::string(UIManager::kTemplatePrefix) + "ContinueUIPanel",
                                                        [](engine::Transform* parent) {
                                                            auto* root = StretchedRectNode("ContinueUIPanel", parent);
                                                            root->gameObject()->AddComponent<StubContinuePanel>();
                                                            return root->gameObject();
                                                        });
    }
    void TearDown() override {
        GameDataServices::Instance().SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
        LevelFlowServices::Instance().InstallNeutral();
        EventManager& e = EventManager::Instance();
        e.UnRegisterEvent(EventName::ContinueLevelInfo, this, &WinSequenceTest::OnInfo);
        e.UnRegisterEvent(EventName::ContinueCostTime, this, &WinSequenceTest::OnTime);
        InLevelTest::TearDown();
    }

    // A Six grid level of that kind, every piece home, its screen entered.
    GameUIPanel* OpenWonGrid(T type = T::Normal, bool rotated = false, int id = 900001) {
        auto record = GridRecord({}, true, id);
        record->Rotate = rotated;
        record->TotalTime = 77;
        if (!MakeLevel({.id = id, .type = type, .rotate = rotated}, Picture(960, 960), std::move(record)))
            return nullptr;
        Build(manager().EnterGame(false));
        return Entered<GameUIPanel>();
    }
    static void Win() { EventManager::Instance().FireNameEvent(EventName::CheckWin); }
    static UserData& Player() { return *gdm().UserData; }
    static CountedDailyTasks& Tasks() { return PlayCountServices::Instance().countedDailyTasks(); }
    static CountedLeaderboard& Board() { return PlayCountServices::Instance().countedLeaderboard(); }
    static std::vector<std::string> Sent() { return ComposedAnalytics().SentNames(); }

    void ListenForHandOver() {
        EventManager& e = EventManager::Instance();
        e.RegisterEvent(EventName::ContinueLevelInfo, this, &WinSequenceTest::OnInfo);
        e.RegisterEvent(EventName::ContinueCostTime, this, &WinSequenceTest::OnTime);
    }
    void OnInfo(const EventObject& data) {
        heard.push_back("info");
        if (const auto* info = std::any_cast<std::shared_ptr<const LevelInfoBaseData>>(&data); info && *info)
            infoId = (*info)->ID;
    }
    void OnTime(const std::int64_t& seconds) {
        heard.push_back("time");
        costTime = seconds;
    }
    std::vector<std::string> heard;
    int infoId = -1;
    std::int64_t costTime = -1;
};

TEST_F(WinSequenceTest, AListLevelIsWonOnlyOnceItsProgressBarHasFinished) {
    GameUIPanel* panel = OpenWonGrid();
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    level->ProgressOver = false;
    Win();
    EXPECT_FALSE(panel->isWin());
    EXPECT_FALSE(level->GameEnd);
    EXPECT_EQ(Tasks().completeLevels, 0);
    EXPECT_NE(level->LevelGameSaveData->LevelState, int(LevelState::Completed));
    EXPECT_FLOAT_EQ(panel->checkWinLeftTime(), 5.0f) << "a check that ran restarts the idle check";

    level->ProgressOver = true;
    level->CanRecordTime = true;
    Win();
    EXPECT_TRUE(panel->isWin());
    EXPECT_TRUE(level->GameEnd);
    EXPECT_FALSE(level->CanRecordTime);
    EXPECT_FALSE(panel->callEscCallback());
    EXPECT_EQ(level->LevelGameSaveData->LevelState, int(LevelState::Completed));
    EXPECT_TRUE(panel->gameView()->IsWin);
    EXPECT_EQ(Tasks().completeLevels, 1);
    // Every later check is ignored.
    Win();
    EXPECT_EQ(Tasks().completeLevels, 1);
}

TEST_F(WinSequenceTest, TheWinPaysItsCoinsTogetherWithTheCompletionRecord) {
    struct Case {
        const char* name;
        T type;
        bool newPlayer, rotated, paid;
    };
    const std::vector<Case> cases = {
        {"list level", T::Normal, false, false, true},
        {"list level rotated", T::Normal, false, true, true},
        {"a new player's level", T::Normal, true, false, false},
        {"stage level", T::CompAllLevelGamePlayBlank, false, false, false},
    };
    int id = 900100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        Player().NewPlayer = c.newPlayer;
        Player().SetItemCount(ItemType::Gold, 500);
        Player().PreRecordGoldCount = -1;
        GameUIPanel* panel = OpenWonGrid(c.type, c.rotated, id);
        ASSERT_NE(panel, nullptr);
        LevelGameData* level = CurrentLevelGameData();
        level->ProgressOver = true;
        const LevelDifficultyData& row = level->LevelDifficultyData;
        const int award = c.rotated ? row.RotateAward : row.NormalAward;
        ASSERT_GT(award, 0);
        ASSERT_EQ(level->ID, id);
        EXPECT_FALSE(gdm().CheckLevelIsComplete(id));
        Win();
        ASSERT_TRUE(panel->isWin());
        EXPECT_EQ(Player().GetItemCount(ItemType::Gold), c.paid ? 500 + award : 500);
        EXPECT_EQ(Player().PreRecordGoldCount, c.paid ? 500 : -1);
        // The completion is recorded at the win, and nothing waits to be written after the coins.
        if (c.type == T::Normal) {
            EXPECT_TRUE(gdm().CheckLevelIsComplete(id));
        }
        EXPECT_TRUE(level->CurrLevelGameOver);
        EXPECT_FALSE(SaveRegistry::Instance().HasPendingSaves());
        StepSeconds(2.5f);
        EXPECT_EQ(Player().GetItemCount(ItemType::Gold), c.paid ? 500 + award : 500) << "paid once";
        EXPECT_EQ(panel->continuePanelRequested(),
                  c.type == T::Normal ? "ContinueUIPanel" : "CompAllLevelContinueUIPanel");
        LeaveLevel();
    }
}

TEST_F(WinSequenceTest, WithoutTheLeaderboardTheLevelCompletePanelComesAfterTheAnimationWithItsEvents) {
    // The composed game counts into the leaderboard's own record; this sequence runs without it, so
    // what a level reports is counted in memory.
    PlayCountServices::Instance().SetLeaderboard(&Board());
    GameUIPanel* panel = OpenWonGrid();
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    level->ProgressOver = true;
    level->LevelGameSaveData->TotalComoboCount = 4;
    level->LevelGameSaveData->MaxComboCount = 36;
    Board().totalCombos = 10;
    ListenForHandOver();
    ComposedAnalytics().Clear();
    Win();
    int frames = 0;
    while (panel->continuePanelRequested().empty() && frames < 300) {
        StepSeconds(1.0f / 60.0f);
        ++frames;
    }
    // 0.1 s, 2 s, one frame: 126 frames of 1/60 s and the frame that hands over.
    EXPECT_GE(frames, 126);
    EXPECT_LE(frames, 128);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(TapToContinuePanel::kPanelName));
    EXPECT_EQ(panel->continuePanelRequested(), "ContinueUIPanel");
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"info", "time"}));
    EXPECT_EQ(infoId, level->ID);
    EXPECT_EQ(costTime, 77);
    // The saves and reports of the sequence.
    EXPECT_EQ(Board().totalCombos, 14);
    EXPECT_EQ(Board().completeLevels, 1);
    const std::vector<std::string> sent = Sent();
    const std::vector<std::string> finish = {"puzzle_pass", "puzzle_time", "puzzle_sumcombo"};
    auto at = std::search(sent.begin(), sent.end(), finish.begin(), finish.end());
    EXPECT_NE(at, sent.end()) << "the list level's three reports in order";
    const auto& kept = ComposedAnalytics().sent();
    for (const auto& event : kept) {
        if (event.name == "puzzle_sumcombo") {
            EXPECT_EQ(event.parameters.at("sum_combo"), "4");
        }
    }
    EXPECT_EQ(panel->continueRequests(), 1);
}

TEST_F(WinSequenceTest, AWinWhileComboCountsAreShowingWaitsForTheComboDisplay) {
    AllUnlocked unlocks;
    GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    GameUIPanel* panel = OpenWonGrid();
    ASSERT_NE(panel, nullptr);
    ComboCounter* combo = panel->views().combo;
    ASSERT_NE(combo, nullptr);
    // The entry's own check of the full board finds the progress bar not over yet.
    StepSeconds(0.5f);
    ASSERT_FALSE(panel->isWin());
    CurrentLevelGameData()->ProgressOver = true;
    for (int count : {2, 3, 4}) combo->OnRefreshBomboCount(count);
    ASSERT_FALSE(combo->queue().empty());
    Win();
    EXPECT_TRUE(panel->isWin());
    EXPECT_TRUE(panel->waitDoWinAnim());
    EXPECT_TRUE(combo->waitDoWinAnim());
    EXPECT_FALSE(panel->winAnimStarted());
    ASSERT_TRUE(StepUntil([&] { return panel->winAnimStarted(); }));
    EXPECT_TRUE(combo->queue().empty());
    EXPECT_EQ(combo->shownCount(), 4) << "every queued count was shown first";
    EXPECT_FALSE(panel->waitDoWinAnim());
}

TEST_F(WinSequenceTest, TheTapToContinueLineStaysSmallWhileItMovesAndTheTapHandsOverAtOnce) {
    AllUnlocked unlocks;
    GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    GameUIPanel* panel = OpenWonGrid();
    ASSERT_NE(panel, nullptr);
    CurrentLevelGameData()->ProgressOver = true;
    Win();
    StepSeconds(2.6f);
    auto* tap = dynamic_cast<TapToContinuePanel*>(UIManager::Instance().FindPanel(TapToContinuePanel::kPanelName));
    ASSERT_NE(tap, nullptr);
    ASSERT_TRUE(tap->_textTransform);
    const engine::Vector3 first = tap->_textTransform->localPosition();
    EXPECT_LT(tap->_textTransform->localScale().x, 0.3f) << "each new place restarts the pop-in";
    EXPECT_NE(first, engine::Vector3(0, 0, 0)) << "placed between the board and the bottom bar";
    EXPECT_EQ(panel->continueRequests(), 0);
    tap->_btn->onClick().Invoke();
    EXPECT_EQ(panel->continueRequests(), 1);
    EXPECT_EQ(panel->continuePanelRequested(), "ContinueUIPanel");
    EXPECT_FALSE(panel->canFlyButterFly());
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().FindPanel(TapToContinuePanel::kPanelName); }));
    StepSeconds(5.0f);
    EXPECT_EQ(panel->continueRequests(), 1) << "the sequence never hands over a second time";
}

TEST_F(WinSequenceTest, ATwentyFiveLevelWhileATimedEventIsOpenStillReachesItsWinSequence) {
    TestLevelEvents events;
    events.loopId = LoopActvityId::Wabao;
    events.waBaoOpen = true;
    events.Install();
    Player().NewPlayer = false;
    GameUIPanel* panel = OpenWonGrid();
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    level->ProgressOver = true;
    // The event reward tables have no row for difficulty id 5.
    level->LevelDifficultyData.ID = int(LevelDifficultyType::TwentyFive);
    Win();
    EXPECT_TRUE(panel->isWin());
    EXPECT_TRUE(panel->winAnimStarted());
    EXPECT_EQ(events.magicWandCount, 0);
    StepSeconds(2.5f);
    EXPECT_EQ(panel->continuePanelRequested(), "ContinueUIPanel");
}

TEST_F(WinSequenceTest, AStageLevelReportsItsStageAndHandsOverToTheStagePanel) {
    Player().NewPlayer = false;
    GameUIPanel* panel = OpenWonGrid(T::CompAllLevelGamePlayBlank);
    ASSERT_NE(panel, nullptr);
    ComposedAnalytics().Clear();
    Win();
    ASSERT_TRUE(panel->isWin());
    StepSeconds(2.5f);
    EXPECT_EQ(panel->continuePanelRequested(), "CompAllLevelContinueUIPanel");
    const std::vector<std::string> sent = Sent();
    const std::vector<std::string> finish = {"pass_level", "stagelevel_pass", "stagelevel_sumcombo",
                                             "stagelevel_time"};
    EXPECT_NE(std::search(sent.begin(), sent.end(), finish.begin(), finish.end()), sent.end());
    // The composed game's stage screen opens, told the level and its time.
    CompAllLevelContinueUIPanel* stage = nullptr;
    for (int i = 0; i < 120 && !stage; ++i) {
        StepSeconds(1.0f / 60);
        stage = dynamic_cast<CompAllLevelContinueUIPanel*>(UIManager::Instance().FindPanel("CompAllLevelContinueUIPanel"));
    }
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->levelInfo(), nullptr);
    EXPECT_EQ(stage->levelInfo()->ID, CurrentLevelGameData()->ID);
}

// The board core asks the shown in-level screen whether an area's completion may show: not while
// combo counts wait or show, and never without a screen.
TEST_F(WinSequenceTest, TheShownScreenHoldsAnAreaCompletionWhileComboCountsShow) {
    EXPECT_FALSE(InLevelScreensAnswer().CanShowAreaComplete()) << "no screen shown";
    AllUnlocked unlocks;  // the combo display shows its counts
    GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    GameUIPanel* panel = OpenWonGrid();
    ASSERT_NE(panel, nullptr);
    ComboCounter* combo = panel->views().combo;
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(GameTools::CanShowAreaComplete()) << "the composition installs the screens' answer";
    combo->SetInShow(true);
    EXPECT_FALSE(GameTools::CanShowAreaComplete());
    combo->SetInShow(false);
    for (int count : {2, 3, 4}) combo->OnRefreshBomboCount(count);
    ASSERT_TRUE(!combo->queue().empty() || combo->inShow());
    EXPECT_FALSE(GameTools::CanShowAreaComplete()) << "counts waiting or showing";
}

}  // namespace
}  // namespace tessavel::testing
