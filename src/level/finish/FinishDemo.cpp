/*
 * Builds a canvas with a level picture and opens one of the two finish panels over it, as if the
 * level had just been won. BuildFinishDemo creates the objects and gives the options to a host
 * component. The host waits in Update until the options say ready, loads the difficulty table, and
 * then prepares the win's data. The panel is shown before FinishLevelInfo is fired, because the
 * award panel registers for that event when it is enabled.
 */
#include "level/finish/FinishDemo.h"

#include <memory>

#include "board/core/LevelGameData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/finish/FinishGetAwardUIPanel.h"
#include "level/finish/FinishUIPanel.h"
#include "level/launch/GameManager.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

namespace {

// Polls from Update. The loading_ and opened_ flags go from false to true once, so the table is
// requested once and the picture is asked for after the panel has been opened.
class FinishDemoHost final : public engine::Behaviour {
public:
    FinishDemoOptions options;
    engine::Ref<engine::RawImage> picture;

protected:
    void Update() override {
        // The start-up machine does not run under a demo: the difficulty table is loaded here.
        if (!loading_ && (!options.ready || options.ready())) {
            // Set before the request, so neither a later frame nor a callback that runs at once
            // can start a second load.
            loading_ = true;
            GameDataManager::Instance().LoadLevelDifficultyConfigData(engine::BindTo(this, [this] { Open(); }));
        }
        if (opened_ && !texture_ && picture) {
            // Asked again each frame until a texture reference comes back; OnDestroy returns that
            // reference.
            texture_ = TextureLoadManager::Instance().LoadCommonTexture(options.levelId, false);
            // The aliasing shared_ptr has an empty owner, so the image does not own the texture.
            // The host's texture_ reference stands behind it.
            if (engine::Texture2D* t = texture_.get())
                picture->SetTexture(
                    std::shared_ptr<const engine::ITexture>(std::shared_ptr<const engine::ITexture>(), t));
        }
    }
    void OnDestroy() override {
        if (texture_) TextureLoadManager::Instance().RemoveRef(texture_);
    }

private:
    // Runs from the table load's callback, so the row for Eight can be looked up here.
    void Open() {
        opened_ = true;
        GameDataManager& data = GameDataManager::Instance();
        LevelInfoBaseData level;
        // The id and type set here stand in when the level table has no such level.
        level.ID = options.levelId;
        level.LevelType = int(LevelType::Others);
        if (const LevelInfoBaseData* found = data.GetLevelInfoData(LevelType::Others, options.levelId)) level = *found;
        if (options.award) {
            // The level as the win leaves it in play, won at Eight.
            auto inPlay = std::make_unique<LevelGameData>();
            inPlay->ID = level.ID;
            inPlay->LevelDifficultyData = data.GetLevelDifficultyData(LevelDifficultyType::Eight);
            inPlay->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
            // What the win has credited before the panel opens.
            if (UserData* user = data.UserData.get()) {
                // With NewPlayer set, the panel would show the fixed new-player award instead of
                // the row's.
                user->NewPlayer = false;
                // Recorded before the update below, so it holds the balance without the award. The
                // panel zeroes it when the coins start to fly.
                user->PreRecordGoldCount = user->GetItemCount(ItemType::Gold);
                // At landing the panel adds coins for a doubled award and 0 for a single one, so
                // the base award has to be in the balance by now.
                user->UpdateItemCount(ItemType::Gold, inPlay->LevelDifficultyData.NormalAward, false, true);
            }
            // Stored before the event, whose handler takes the amount and level kind from the
            // level in play.
            data.CurrLevelGameData = std::move(inPlay);
            UIManager::Instance().ShowPanel(FinishGetAwardUIPanel::kPanelName);
            EventManager::Instance().FireObjectEvent(
                EventName::FinishLevelInfo, EventObject(std::shared_ptr<const LevelInfoBaseData>(
                                                std::make_shared<LevelInfoBaseData>(level))));
            return;
        }
        auto record = data.CreateNewLevelSaveData(level.ID, LevelDifficultyType::Eight, false, LevelType::Others,
                                                  GameMode::Normal);
        data.UpdateCompleteLevelList(level.ID, *record);
        data.UpdateLevelComboData(level.ID, 5, 5);
        UIManager::Instance().ShowPanel(FinishUIPanel::kPanelName);
        EventManager::Instance().FireValueEvent(EventName::FinishLevelInfo, FinishLevelData{level, 0, 0});
    }

    bool loading_ = false;
    bool opened_ = false;
    TextureLoadManager::TextureRef texture_;
};

}  // namespace

void BuildFinishDemo(FinishDemoOptions options) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("FinishDemoCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* background = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Gallery", canvasObj->transform())->transform());
    // Anchors at opposite corners with a zero size delta stretch the picture over the whole
    // canvas.
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    background->SetSizeDelta({0, 0});
    auto* picture = background->gameObject()->AddComponent<engine::RawImage>();
    // The picture must not take taps.
    picture->SetRaycastTarget(false);
    canvasObj->AddComponent<UIManagerCanvas>();
    canvasObj->AddComponent<UIRoot>();
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* host = canvasObj->AddComponent<FinishDemoHost>();
    // The options and picture are set right after the host is added, before its Update first needs
    // them.
    host->options = std::move(options);
    host->picture = picture;
}

}  // namespace tessavel
