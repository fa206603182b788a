#pragma once
// The screen the tray's pieces and cells are converted through: the UI root's camera and its
// canvas scale (1 before the root exists or while its scale reads 0).
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIRoot.h"

namespace tessavel::tray {

inline const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

inline float CanvasScale() {
    UIRoot* root = UIRoot::Instance();
    const float k = root ? root->ScaleFactor().x : 0.0f;
    return k > 1e-6f ? k : 1.0f;
}

// Where a transform's world position shows on the screen.
inline engine::Vector2 ScreenOf(const engine::Transform* t) {
    return engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), t->position());
}

}  // namespace tessavel::tray
