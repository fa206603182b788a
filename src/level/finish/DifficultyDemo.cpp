/*
 * Sets up a canvas with a full-screen picture and a host component that drives the difficulty
 * dialog over it. The host polls in Update: once the data is ready it loads the difficulty table,
 * and the completion callback shows the dialog and sends it the level. The same Update then
 * fetches the level's picture for the background. Three pieces of state keep these steps in order
 * and stop them repeating: the two flags and the held texture reference.
 */
#include "level/finish/DifficultyDemo.h"

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/finish/SelectDifficultyUIPanel.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

namespace {

// Waits for the data, then opens the dialog for the level and keeps the picture behind it shown.
class DifficultyDemoHost final : public engine::Behaviour {
public:
    // Filled in after AddComponent returns, so only code that runs later, such as Update, may read
    // it. An empty `ready` counts as ready, and loading then starts on the first Update.
    DifficultyDemoOptions options;
    engine::Ref<engine::RawImage> picture;

protected:
    void Update() override {
        // The start-up machine does not run under a demo: the difficulty table is loaded here.
        if (!loading_ && (!options.ready || options.ready())) {
            // Set before the call so that later Updates cannot request the table again while the
            // load is still running.
            loading_ = true;
            GameDataManager::Instance().LoadLevelDifficultyConfigData(
                engine::BindTo(this, [this] { Open(); }));
        }
        // The picture behind the dialog is asked for once the data has started, as a gallery does.
        if (opened_ && !texture_ && picture) {
            // While the returned reference tests false, the request is repeated on the next
            // Update; once one is held, this block is skipped for good.
            texture_ = TextureLoadManager::Instance().LoadCommonTexture(options.levelId, false);
            // The shared pointer is built on an empty owner, so it points at the texture without
            // keeping it alive. `texture_` does that, and must be held as long as the picture
            // shows it.
            if (engine::Texture2D* t = texture_.get())
                picture->SetTexture(
                    std::shared_ptr<const engine::ITexture>(std::shared_ptr<const engine::ITexture>(), t));
        }
    }
    void OnDestroy() override {
        if (texture_) TextureLoadManager::Instance().RemoveRef(texture_);
    }

private:
    void Open() {
        opened_ = true;
        const LevelInfoBaseData* found =
            GameDataManager::Instance().GetLevelInfoData(LevelType::Others, options.levelId);
        std::shared_ptr<const LevelInfoBaseData> level;
        if (found) {
            // The event carries its own copy, so listeners can keep the level without depending on
            // the manager's record.
            level = std::make_shared<LevelInfoBaseData>(*found);
        } else {
            LogUtility::LogWarning("the gallery has no level " + std::to_string(options.levelId));
            auto made = std::make_shared<LevelInfoBaseData>();
            made->ID = options.levelId;
            made->LevelType = int(LevelType::Others);
            level = made;
        }
        UIManager::Instance().ShowPanel(SelectDifficultyUIPanel::kPanelName);
        // Fired after ShowPanel, so that a panel which subscribes while opening can still receive
        // the level.
        EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, EventObject(level));
    }

    bool loading_ = false;
    bool opened_ = false;
    TextureLoadManager::TextureRef texture_;
};

}  // namespace

void BuildDifficultyDemo(DifficultyDemoOptions options) {
    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::RectTransform>("DifficultyDemoCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* background = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Gallery", canvasObj->transform())
            ->transform());
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    background->SetSizeDelta({0, 0});
    auto* picture = background->gameObject()->AddComponent<engine::RawImage>();
    picture->SetRaycastTarget(false);
    canvasObj->AddComponent<UIManagerCanvas>();
    canvasObj->AddComponent<UIRoot>();
    // An event system that is already current is reused, not doubled.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* host = canvasObj->AddComponent<DifficultyDemoHost>();
    host->options = std::move(options);
    host->picture = picture;
}

}  // namespace tessavel
