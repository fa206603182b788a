/*
 * Shows the in-level top bar and progress display on a real level, without a board. The host's
 * Update waits for the game data and starts a chain of callbacks: the difficulty table, then the
 * piece masks for Six, then MakeLevel. MakeLevel creates the level, begins the session, sets up
 * the unlocks and item counts, and adds the two displays. A later Update lays them out once. The
 * session has to hold the level before the displays are added.
 */
#include "demos/GameTopBarDemo.h"

#include <memory>
#include <string>

#include "board/core/LevelGameData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/screen/GameProgress.h"
#include "level/screen/GameTopBar.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

// The demo's main path is done: every prop is unlocked.
class FinishedPath final : public IMainPathIndex {
public:
    int GetCurrentCanPlayIndex() const override { return -1; }
};

class TopBarDemoHost final : public engine::Behaviour {
public:
    TopBarDemoOptions options;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::RectTransform> bottom;

protected:
    void Update() override {
        // This branch serves two phases: before the data is ready it just returns, and after
        // loading has begun it is taken every frame, waiting for `bar_` to appear so that LayOut
        // can run once.
        if (loading_ || (options.ready && !options.ready())) {
            if (bar_ && !laidOut_) LayOut();
            return;
        }
        loading_ = true;
        // The start-up machine does not run under a demo: the difficulty table is loaded here.
        GameDataManager::Instance().LoadLevelDifficultyConfigData(engine::BindTo(this, [this] {
            StartCoroutine(GameDataManager::GetLevelDifficultyMaskData(
                LevelDifficultyType::Six,
                [self = engine::Ref<TopBarDemoHost>(this)](std::unique_ptr<PieceMaskTable> t) {
                    if (self) self->MakeLevel(std::move(t));
                }));
        }));
    }

private:
    void MakeLevel(std::unique_ptr<PieceMaskTable> templates) {
        GameDataManager& gdm = GameDataManager::Instance();
        LevelSetup setup;
        setup.ID = options.levelId;
        // The difficulty here, the masks loaded in Update and the record created below are all for
        // Six; changing one means changing all three.
        setup.Difficulty = LevelDifficultyType::Six;
        if (const LevelInfoBaseData* info = gdm.GetLevelInfoData(LevelType::Others, options.levelId))
            setup.Info = std::make_shared<LevelInfoBaseData>(*info);
        else
            setup.Info = std::make_shared<LevelInfoBaseData>(
                LevelInfoBaseData{.ID = options.levelId, .LevelType = int(LevelType::Others)});
        setup.Templates = std::move(templates);
        setup.Record = gdm.CreateNewLevelSaveData(options.levelId, LevelDifficultyType::Six, false,
                                                  LevelType::Others, GameMode::Normal);
        std::string error;
        auto level = LevelGameData::Create(std::move(setup), error);
        // On failure the reason is logged and `bar_` stays null, so LayOut never runs. `loading_`
        // stays set, so nothing is retried and the screen keeps its plain background.
        if (!level) {
            LogUtility::LogError("topbar demo: " + error);
            return;
        }
        // Moving the unique_ptr empties `level` but leaves the object where it is, so this
        // reference still reaches it once the session owns it.
        LevelGameData& ref = *level;
        LevelSession::Instance().Begin(std::move(level));
        ref.MakeAreaData();
        FunctionUnlcokManager::Instance().SetMainPathIndex(&path_);
        // Marks the hint and preview unlock animations as already shown.
        if (gdm.FragmentData) {
            gdm.FragmentData->HaveShowPropHintUnlockAnim = true;
            gdm.FragmentData->HaveShowPropPreviewUnlockAnim = true;
        }
        if (gdm.UserData) {
            // Fixed counts, 2 hints and 500 gold, replace whatever the saved player has. They are
            // set before the bar is added, so it starts from them.
            gdm.UserData->SetItemCount(ItemType::Hint, 2);
            gdm.UserData->SetItemCount(ItemType::Gold, 500);
        }
        bar_ = AddGameTopBar(canvas.get());
        progress_ = AddGameProgress(bottom.get());
    }
    // The frame after the bar's first frame, as the in-level screen's entry does.
    void LayOut() {
        laidOut_ = true;
        // Both displays are checked separately, as each Ref can be empty on its own.
        if (bar_) bar_->ResetTopBar(0);
        if (progress_) progress_->Init();
    }

    bool loading_ = false;
    bool laidOut_ = false;
    engine::Ref<GameTopBar> bar_;
    engine::Ref<GameProgress> progress_;
    FinishedPath path_;
};

}  // namespace

void BuildTopBarDemo(TopBarDemoOptions options) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("TopBarDemoCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* root = static_cast<engine::RectTransform*>(canvasObj->transform());
    // Added before the bar and the bottom strip, so it is drawn behind them.
    auto* background = StretchedRectNode("Background", root);
    background->gameObject()->AddComponent<engine::Image>()->SetColor({0.55f, 0.75f, 0.85f, 1});
    auto* bottom = RectNode("Bottom", root, {1080, 200}, {0, 160}, {0.5f, 0});
    canvasObj->AddComponent<UIManagerCanvas>();
    canvasObj->AddComponent<UIRoot>();
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* host = canvasObj->AddComponent<TopBarDemoHost>();
    host->options = std::move(options);
    // The bar goes straight under the canvas root and the progress display under the bottom strip;
    // MakeLevel uses both once the level exists.
    host->canvas = root;
    host->bottom = bottom;
}

}  // namespace tessavel
