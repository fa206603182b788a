#pragma once
// The finish panels on stepped frames, over the difficulty dialog's fixture (game data with a
// difficulty table, canvas, sounds, logged errors): the coin bar and burst templates, both finish
// templates, the daily tasks counted in memory (the records' coin reports in the same counter),
// analytics kept in memory, a main path of made-up levels and a level in play when a test asks.
#include <memory>
#include <string>
#include <vector>

#include "DifficultyFixture.h"
#include "gamedata/seams/AppServices.h"
#include "engine/assets/UiComponents.h"
#include "board/core/LevelGameData.h"
#include "board/core/PlayCountServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/rewards/RewardContent.h"
#include "level/finish/FinishGetAwardUIPanel.h"
#include "level/finish/FinishUIPanel.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataServices.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// A main path of `count` levels with ids 5000, 5001, …; each pays 25 coins and 3 pieces.
class MadeUpPath final : public IMainLevelPath {
public:
    static constexpr int kFirstId = 5000;
    explicit MadeUpPath(int count) {
        for (int i = 0; i < count; ++i) {
            LevelInfoActivityData level;
            level.ID = kFirstId + i;
            level.LevelType = int(LevelType::Activity);
            level.CoinAward = 25;
            level.PieceAward = 3;
            level.ActivityLevelIndex = i;
            levels.push_back(level);
        }
    }
    int GetCompleteLevelCount() const override { return 0; }
    int GetCurrentCanPlayIndex() const override { return 0; }
    const LevelInfoBaseData* GetLevelInfo(int index) const override {
        return index >= 0 && index < int(levels.size()) ? &levels[size_t(index)] : nullptr;
    }
    void LoadData(std::function<void()> callback) override {
        if (callback) callback();
    }
    int GetLevelDifficulty(int) const override { return 0; }
    void CompleteLevel() override {}

    std::vector<LevelInfoActivityData> levels;
};

// Every feature open except those listed.
class SomeFeaturesLocked final : public IFeatureUnlocks {
public:
    std::vector<FunctionType> locked;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType t) const override {
        return std::find(locked.begin(), locked.end(), t) == locked.end();
    }
};

class FinishFixture : public DifficultyFixture {
protected:
    void SetUp() override {
        DifficultyFixture::SetUp();
        auto& store = engine::AssetStore::Instance();
        // The coin burst clones its coin: the UI components and the reward ones must be known.
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        RegisterRewardTemplates(store, false);
        RegisterFinishGetAwardTemplate(store);
        RegisterFinishUITemplate(store);
        PlayCountServices::Instance().ResetForTests();
        RecordServices::Instance().SetCoinTasks(&PlayCountServices::Instance().countedDailyTasks());
        AppServices::Instance().SetAnalytics(&analytics);
        AppServices::Instance().testVideos() = TestRewardedVideos{};
        GameDataServices::Instance().SetMainLevelPath(&path);
        FunctionUnlcokManager::Instance().ResetForTests();
        continued_ = EventManager::Handler::From([this](const EventObject&) { ++continued; });
        EventManager::Instance().RegisterEvent(EventName::ContinueGoonNextStep, continued_);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::ContinueGoonNextStep, continued_);
        LevelSession::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().ResetForTests();
        GameDataServices::Instance().SetFeatureUnlocks(nullptr);
        GameDataServices::Instance().SetMainLevelPath(nullptr);
        AppServices::Instance().SetAnalytics(nullptr);
        AppServices::Instance().testVideos() = TestRewardedVideos{};
        RecordServices::Instance().SetCoinTasks(nullptr);
        PlayCountServices::Instance().ResetForTests();
        AppConst::DebugMode = false;
        DifficultyFixture::TearDown();
    }

    // The data started with the test's difficulty rows, a player past the first level.
    void Start() {
        StartData({{1, 8, 40, 80}});
        user().NewPlayer = false;
    }

    // The level in play as the win leaves it.
    LevelGameData* InPlay(ActivityLevelType type, int activityLevelIndex = 0, bool rotate = false) {
        auto level = std::make_unique<LevelGameData>();
        level->ID = 77;
        level->ActivityLevelType = type;
        level->ActivityLevelIndex = activityLevelIndex;
        level->LevelDifficultyData = gdm().GetLevelDifficultyData(LevelDifficultyType::Eight);
        level->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level->LevelGameSaveData->Rotate = rotate;
        level->LevelGameSaveData->MaxComboCount = 6;
        LevelGameData* raw = level.get();
        LevelSession::Instance().Begin(std::move(level));
        return raw;
    }

    // The win's own credit: `award` more gold without telling the daily tasks, the balance before
    // it kept.
    void WinCredits(int award) {
        user().PreRecordGoldCount = Gold();
        user().UpdateItemCount(ItemType::Gold, award, false, true);
    }

    int Gold() { return user().GetItemCount(ItemType::Gold); }
    int TaskHeard() const { return PlayCountServices::Instance().countedDailyTasks().gotCoins; }

    static std::shared_ptr<const LevelInfoBaseData> Level(int id, LevelType type) {
        auto level = std::make_shared<LevelInfoBaseData>();
        level->ID = id;
        level->LevelType = int(type);
        return level;
    }

    // Opens the award panel and feeds it the level, as the level-complete panel does.
    FinishGetAwardUIPanel* OpenAward(std::shared_ptr<const LevelInfoBaseData> level) {
        auto* panel = dynamic_cast<FinishGetAwardUIPanel*>(
            UIManager::Instance().ShowPanel(FinishGetAwardUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        EventManager::Instance().FireObjectEvent(EventName::FinishLevelInfo, EventObject(level));
        return panel;
    }
    FinishGetAwardUIPanel* OpenListAward() { return OpenAward(Level(7, LevelType::Others)); }

    // Steps `seconds` of game time.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) frames_.Step(1.0f / 60.0f);
    }
    bool StepUntilClosed() {
        return StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(FinishGetAwardUIPanel::kPanelName); });
    }
    // The button is shown and has grown in.
    static bool Ready(const engine::Button* button) {
        return button && button->gameObject()->activeInHierarchy() && button->transform()->localScale().x > 0.99f;
    }

    KeptAnalytics analytics;
    MadeUpPath path{20};
    int continued = 0;

private:
    EventManager::Handler continued_;
};

}  // namespace tessavel::testing
