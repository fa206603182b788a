#pragma once
// What a feature panel's test opens its panels on: the built content's asset store with the
// loaders, UI components and shared templates every panel uses (the widgets and the touch blocker),
// and UIManager's root canvas of 1080 × 1920.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/WidgetTemplates.h"

namespace tessavel::testing {

inline void LoadPanelStore(engine::AssetStore& store) {
    store.AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
    engine::Texture2D::RegisterAssetLoader(store);
    RegisterSpriteAssetLoaders(store);
    if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
    RegisterWidgetTemplates(store);
    store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
        auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
        root->gameObject()->AddComponent<IgnoreTouchPanel>();
        return root->gameObject();
    });
}

// The root canvas, handed to UIManager; the panels it opens lay out on it.
inline engine::RectTransform* MakePanelCanvas() {
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto* canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
    UIManager::Instance().SetRootCanvas(canvas);
    return canvas;
}

}  // namespace tessavel::testing
