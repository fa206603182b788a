/*
 * Stages a won level and carries its level-complete screen past the award without a player.
 * BuildContinueDemo makes the canvas and puts a host on it, and the host's Update then moves
 * through one-way flags: wait for `ready`, load the difficulty table, get the picture, open the
 * screen, wait out the award. Open first puts in place what a win leaves behind (the level in the
 * session, its completion, the gold), then shows the panel and sends it the level and the time.
 * The table has to be loaded before Open, which reads the award from it.
 */
#include "demos/ContinueDemo.h"

#include <memory>

#include "board/core/LevelGameData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/finish/ContinueUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

// Seconds the award panel stays up before the demo closes it.
constexpr float kAwardShown = 1.5f;

class ContinueDemoHost final : public engine::Behaviour {
public:
    ContinueDemoOptions options;

protected:
    void Update() override {
        // An empty `ready` counts as started. `loading_` is set before the request, so the table
        // is asked for once although this test runs every frame.
        if (!loading_ && (!options.ready || options.ready())) {
            loading_ = true;
            GameDataManager::Instance().LoadLevelDifficultyConfigData(
                engine::BindTo(this, [this] { tableLoaded_ = true; }));
        }
        // The picture is asked for until it is there (the first ask starts its load), then the screen opens.
        if (tableLoaded_ && !texture_)
            texture_ = TextureLoadManager::Instance().LoadCommonTexture(options.levelId, false);
        // Open needs both the table, for the award, and the picture, which it hands to the level.
        // Setting `opened_` first keeps it to one run.
        if (tableLoaded_ && texture_ && !opened_) {
            opened_ = true;
            Open();
        }
        // The clock starts once the panel reports the award as requested, so time spent loading
        // does not shorten it. `panel_` is null until Open has run, and stays null if the named
        // panel is not a ContinueUIPanel; the steps below are then never reached.
        if (!panel_ || stepped_ || !panel_->awardRequested()) return;
        // Frame times add up to 1.5 s: at 60 frames a second that is about 90 frames.
        awardSeconds_ += engine::Time::deltaTime();
        if (awardSeconds_ < kAwardShown) return;
        stepped_ = true;
        UIManager::Instance().RemovePanel(ContinueUIPanel::kAwardPanel);
        EventManager::Instance().FireObjectEvent(EventName::ContinueGoonNextStep, EventObject());
    }
    void OnDestroy() override {
        // Gives back the reference that the successful LoadCommonTexture call in Update left in
        // `texture_`.
        if (texture_) TextureLoadManager::Instance().RemoveRef(texture_);
    }

private:
    void Open() {
        auto& data = GameDataManager::Instance();
        data.QualityType = options.highQuality ? QualityType::High : QualityType::Low;
        const LevelDifficultyType difficulty = LevelDifficultyType(1);
        auto level = std::make_unique<LevelGameData>();
        level->ID = options.levelId;
        level->LevelDifficultyData = data.GetLevelDifficultyData(difficulty);
        level->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level->LevelGameSaveData->TotalComoboCount = options.combosMade;
        level->LevelGameSaveData->MaxComboCount = options.combosPossible;
        level->GameTexture = texture_;
        if (options.activityLevelIndex >= 0) {
            level->ActivityLevelIndex = options.activityLevelIndex;
            level->ActivityLevelType = options.activityLevelType;
        }
        // Read before the level is moved into the session, because `level` is null from the next
        // line on.
        const int award = level->LevelDifficultyData.NormalAward;
        LevelSession::Instance().Begin(std::move(level));
        // 3725 seconds is 1 x 3600 + 2 x 60 + 5, so 01:02:05. The ContinueCostTime event below
        // sends the same number, and the two have to stay equal for the record and the screen to
        // agree.
        data.AddTargetLevelComplete(options.levelId, LevelType::Others, difficulty, false, 3725,
                                    GameMode::Normal);
        if (data.FragmentData) data.FragmentData->HaveShowRankIconUnlockAnim = true;
        // As the win leaves it: the award credited, and a player past the first level.
        if (data.UserData) {
            data.UserData->NewPlayer = false;
            data.UserData->SetItemCount(ItemType::Gold, data.UserData->GetItemCount(ItemType::Gold) + award);
        }

        // Runs with the session begun, the completion added and the gold credited, so it can
        // adjust them. The level row is looked up afterwards and reflects changes made here.
        if (options.setUp) options.setUp();
        std::shared_ptr<const LevelInfoBaseData> info;
        if (options.activityLevelIndex >= 0) {
            auto row = std::make_shared<LevelInfoActivityData>();
            row->ID = options.levelId;
            row->LevelType = int(LevelType::Activity);
            row->ActivityLevelIndex = options.activityLevelIndex;
            info = row;
        } else if (const LevelInfoBaseData* found =
                       data.GetLevelInfoData(LevelType::Others, options.levelId)) {
            // A copy, so the event's shared pointer owns its row and does not depend on the game
            // data's own storage.
            info = std::make_shared<LevelInfoBaseData>(*found);
        } else {
            auto made = std::make_shared<LevelInfoBaseData>();
            made->ID = options.levelId;
            made->LevelType = int(LevelType::Others);
            info = made;
        }
        // The panel is shown before the two events go out, so that it exists when they are sent.
        panel_ = dynamic_cast<ContinueUIPanel*>(UIManager::Instance().ShowPanel(options.panelName));
        EventManager::Instance().FireObjectEvent(EventName::ContinueLevelInfo, EventObject(info));
        EventManager::Instance().FireValueEvent<std::int64_t>(EventName::ContinueCostTime, 3725);
    }

    bool loading_ = false;
    bool tableLoaded_ = false;
    bool opened_ = false;
    bool stepped_ = false;
    float awardSeconds_ = 0;
    engine::Ref<ContinueUIPanel> panel_;
    TextureLoadManager::TextureRef texture_;
};

}  // namespace

void BuildContinueDemo(ContinueDemoOptions options) {
    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::RectTransform>("ContinueDemoCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    canvasObj->AddComponent<UIManagerCanvas>();
    canvasObj->AddComponent<UIRoot>();
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The options are filled in as soon as the host is added, since its Update takes a missing
    // `ready` as permission to start.
    canvasObj->AddComponent<ContinueDemoHost>()->options = std::move(options);
}

}  // namespace tessavel
