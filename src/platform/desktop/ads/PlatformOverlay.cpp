/*
 * Builds the canvas that system-like views hang from, along with the small pieces those views are
 * made of. A view takes Root() as its parent and adds nodes, filled rects, panels and labels below
 * it; Fill, Panel and Label all start from Node, which attaches the object to its parent at
 * creation. The only state of the overlay is a reference to the root, checked on every call so
 * that a destroyed root is replaced. OverlaySprites turns asset keys into sprites and owns them.
 */
#include "platform/desktop/ads/PlatformOverlay.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace platform {

engine::RectTransform* PlatformOverlay::Root() {
    // A root already queued for destruction counts as gone, so no new view is hung on an object
    // about to vanish.
    if (engine::GameObject* go = root_.get(); go && !go->IsDestroyPending())
        return static_cast<engine::RectTransform*>(go->transform());
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(kRootName);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // A match of 0 scales by width alone: at 1440 pixels wide one unit is 1440 / 1080 = 1.33
    // pixels, whatever the height. PixelsPerUnit relies on this.
    scaler->SetMatchWidthOrHeight(0.0f);
    engine::DontDestroyOnLoad(go);
    root_ = go;
    return static_cast<engine::RectTransform*>(go->transform());
}

float PlatformOverlay::PixelsPerUnit() {
    const float width = static_cast<float>(engine::Screen::width());
    // Computed without the root, so it works before the first view. An unknown width of 0 gives 1,
    // which keeps the result usable as a divisor.
    return width > 0 ? width / kReferenceWidth : 1.0f;
}

engine::RectTransform* PlatformOverlay::Node(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
}

engine::RectTransform* PlatformOverlay::Fill(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rt = Node(name, parent);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // With anchors on opposite corners the size delta is added to the parent's size, so zero means
    // exactly as large as the parent, even after a resize.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

engine::Image* PlatformOverlay::Panel(const std::string& name, engine::Transform* parent,
                                      engine::Color color) {
    engine::RectTransform* rt = Node(name, parent);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* PlatformOverlay::Label(const std::string& name, engine::Transform* parent,
                                     const std::string& text, int fontSize, engine::Color color) {
    engine::RectTransform* rt = Node(name, parent);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A caption lies on top of its button, so it must not take the touch itself.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

engine::Sprite* OverlaySprites::Load(const std::string& key, engine::Color32 fallback) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    std::shared_ptr<engine::Texture2D> texture =
        store.Exists(key, engine::AssetType::Texture) ? store.Load<engine::Texture2D>(key) : nullptr;
    std::unique_ptr<engine::Sprite> sprite;
    if (texture) {
        sprite = engine::Sprite::Create(texture);
        // The sprite keeps the texture; the store's hold would outlive the view.
        store.Release(texture);
    } else {
        engine::Debug::LogWarning("platform overlay: no picture " + key + "; drawing a plain tile");
        sprite = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(16, 16, fallback));
    }
    sprite->SetName(key);
    sprites_.push_back(std::move(sprite));
    // The sprite lives on the heap, so this pointer stays valid while the vector grows, until the
    // component is destroyed.
    return sprites_.back().get();
}

}  // namespace platform
