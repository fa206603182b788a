#include "framework/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace tessavel {

namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
}  // namespace

void UIRoot::Awake() {
    AwakeInitSingleton(this);
    if (!Canvas) Canvas = GetComponent<engine::Canvas>();
    if (!RectTransform) RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!CanvasScaler) CanvasScaler = GetComponent<engine::CanvasScaler>();
    engine::Vector2 reference(kReferenceWidth, kReferenceHeight);
    if (CanvasScaler) reference = CanvasScaler->referenceResolution();
    if (reference.x <= 0 || reference.y <= 0) reference = {kReferenceWidth, kReferenceHeight};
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
    if (scaleFactor.sqrMagnitude() < 9.9999994e-11f && RectTransform && engine::Screen::width() > 0 &&
        engine::Screen::height() > 0) {
        engine::Rect r = RectTransform->rect();
        scaleFactor = {r.width / static_cast<float>(engine::Screen::width()),
                       r.height / static_cast<float>(engine::Screen::height())};
    }
    return scaleFactor;
}

bool UIRoot::IsLogicPad() {
    return engine::Screen::height() > 0 &&
           static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) >
               0.5625f;
}

bool UIRoot::IsLongScreen() {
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
