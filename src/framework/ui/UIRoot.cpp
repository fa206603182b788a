/*
 * Relates the root canvas to the screen and can give a canvas its own UI camera. Awake fills the
 * references left unset and derives the screen-to-reference ratios once; ScaleFactor works the
 * other way, from pixels to canvas units, and waits until the canvas can be measured. The shape
 * tests read the current screen size on each call.
 */
#include "framework/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace tessavel {

namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// The canvas plane's distance in front of the UI camera.
constexpr float kPlaneDistance = 100.0f;
}  // namespace

engine::Camera* DrawWithUiCamera(engine::Canvas& canvas) {
    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
    // Standing 100 units back with a plane distance of 100 puts the canvas plane at z = 0.
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -kPlaneDistance});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetScreenPixels(true);
    camera->SetNearClipPlane(0.3f);
    // A far plane of 200 leaves the canvas midway in the view depth, with room for content in
    // front of and behind it.
    camera->SetFarClipPlane(2.0f * kPlaneDistance);
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.SetPlaneDistance(kPlaneDistance);
    canvas.SetWorldCamera(camera);
    if (auto* root = canvas.gameObject()->GetComponent<UIRoot>()) root->Camera = camera;
    return camera;
}

void UIRoot::Awake() {
    AwakeInitSingleton(this);
    if (!Canvas) Canvas = GetComponent<engine::Canvas>();
    if (!RectTransform) RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!CanvasScaler) CanvasScaler = GetComponent<engine::CanvasScaler>();
    engine::Vector2 reference(kReferenceWidth, kReferenceHeight);
    if (CanvasScaler) reference = CanvasScaler->referenceResolution();
    // A zero or negative reference size would spoil the divisions below, so the default replaces
    // both axes.
    if (reference.x <= 0 || reference.y <= 0) reference = {kReferenceWidth, kReferenceHeight};
    // A 1080x2400 screen against 1080x1920 gives ScaleX 1 and ScaleY 1.25, so MinScale is 1 and
    // MaxScale 1.25.
    ScaleX = static_cast<float>(engine::Screen::width()) / reference.x;
    ScaleY = static_cast<float>(engine::Screen::height()) / reference.y;
    MinScale = std::min(ScaleX, ScaleY);
    MaxScale = std::max(ScaleX, ScaleY);
}

void UIRoot::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Canvas", Canvas);
    v.Field("RectTransform", RectTransform);
    v.Field("Camera", Camera);
    v.Field("CanvasScaler", CanvasScaler);
}

engine::Vector2 UIRoot::ScaleFactor() {
    // A near-zero vector means not computed yet, so an unsized canvas is measured again on the
    // next call. A 1080x1920 canvas on a 1440x2560 screen gives 0.75 on both axes.
    if (scaleFactor.sqrMagnitude() < 9.9999994e-11f && RectTransform && engine::Screen::width() > 0 &&
        engine::Screen::height() > 0) {
        engine::Rect r = RectTransform->rect();
        scaleFactor = {r.width / static_cast<float>(engine::Screen::width()),
                       r.height / static_cast<float>(engine::Screen::height())};
    }
    return scaleFactor;
}

bool UIRoot::IsLogicPad() {
    // 1536x2048 gives 0.75 and passes; 1080x1920 is exactly 0.5625 and does not.
    return engine::Screen::height() > 0 &&
           static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) >
               0.5625f;
}

bool UIRoot::IsLongScreen() {
    // 1080x2400 gives about 2.22 and passes. 1080x2000 gives 1.85 and fails both this test and
    // IsLogicPad.
    return engine::Screen::width() > 0 &&
           static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) > 1.89f;
}

float UIRoot::CanvasWidth() const {
    return RectTransform ? RectTransform->rect().width : 0.0f;
}
float UIRoot::CanvasHeight() const {
    return RectTransform ? RectTransform->rect().height : 0.0f;
}

}  // namespace tessavel
