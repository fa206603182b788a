#pragma once
// The component on the root canvas of the game's screens: how canvas units relate to screen
// pixels, how the screen compares with the reference resolution, whether the screen is long or
// tablet-like, and which camera draws the UI.
#include "engine/core/Vector.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/Singleton.h"

namespace tessavel {

class UIRoot : public BehaviourSingleton<UIRoot> {
public:
    // Set-up (the template's fields).
    engine::Ref<engine::Canvas> Canvas;
    engine::Ref<engine::RectTransform> RectTransform;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::CanvasScaler> CanvasScaler;

    // Screen pixels per reference unit.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float MinScale = 1.0f;
    float MaxScale = 1.0f;

    // Canvas units per screen pixel on each axis, computed once the canvas has a size and kept
    // from then on, also when the screen changes.
    engine::Vector2 ScaleFactor();
    // Wider than 9:16.
    static bool IsLogicPad();
    // Taller than 1.89:1.
    static bool IsLongScreen();
    float CanvasWidth() const;
    float CanvasHeight() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Vector2 scaleFactor;
};

// Has a root canvas drawn by a UI camera of its own, one world unit a screen pixel, so that
// positions read as on an overlay canvas while the canvas is camera-drawn; the canvas's UIRoot,
// if it has one, takes the camera as its Camera.
engine::Camera* DrawWithUiCamera(engine::Canvas& canvas);

}  // namespace tessavel
