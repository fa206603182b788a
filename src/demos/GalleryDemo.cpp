/*
 * Shows a gallery picture full screen and opens a demo's panel over it once the game data is
 * there. BuildGalleryDemo lays out the canvas and hands the options and the image to a host
 * component. The host's Update waits for `ready`, loads the difficulty table, calls `open` from
 * the load's callback, and then asks for the picture until it arrives. The panel therefore does
 * not wait for the picture.
 */
#include "demos/GalleryDemo.h"

#include <memory>

#include "engine/render/BorrowTexture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/finish/PanelFeed.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

class GalleryDemoHost final : public engine::Behaviour {
public:
    GalleryDemoOptions options;
    engine::Ref<engine::RawImage> picture;

protected:
    void Update() override {
        // Without a `ready` function the load starts on the first Update. `loading_` is never
        // reset, so there is one load and one call of `open`.
        if (!loading_ && (!options.ready || options.ready())) {
            loading_ = true;
            GameDataManager::Instance().LoadLevelDifficultyConfigData(engine::BindTo(this, [this] {
                opened_ = true;
                if (options.open) options.open();
            }));
        }
        // The picture behind the panel is asked for once the data has started, as a gallery does.
        if (opened_ && !texture_ && picture) {
            // A null result leaves `texture_` empty, so the request is repeated next frame; the
            // first texture that arrives ends the asking.
            texture_ = TextureLoadManager::Instance().LoadCommonTexture(options.levelId, false);
            // The image gets a borrowed texture, while the counted reference stays in `texture_`
            // until OnDestroy returns it.
            if (engine::Texture2D* t = texture_.get()) picture->SetTexture(engine::BorrowTexture(t));
        }
    }
    void OnDestroy() override {
        if (texture_) TextureLoadManager::Instance().RemoveRef(texture_);
    }

private:
    bool loading_ = false;
    bool opened_ = false;
    TextureLoadManager::TextureRef texture_;
};

}  // namespace

void BuildGalleryDemo(GalleryDemoOptions options) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>(options.canvasName);
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* background = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Gallery", canvasObj->transform())
            ->transform());
    // Anchors at opposite corners with a zero size delta make the picture fill the canvas at any
    // screen size.
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    background->SetSizeDelta({0, 0});
    auto* picture = background->gameObject()->AddComponent<engine::RawImage>();
    // The picture lies under the whole screen and is there to be looked at, so it takes no
    // presses.
    picture->SetRaycastTarget(false);
    canvasObj->AddComponent<UIManagerCanvas>();
    canvasObj->AddComponent<UIRoot>();
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* host = canvasObj->AddComponent<GalleryDemoHost>();
    // `canvasName` was already used above, so the options can be moved into the host here.
    host->options = std::move(options);
    host->picture = picture;
}

}  // namespace tessavel
