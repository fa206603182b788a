/*
 * Takes part in touch raycasts without drawing anything. Awake makes the graphic transparent and
 * widens the area it is asked about, and Raycast then checks that it is active and a target before
 * Catches applies the current swallowStep.
 */
#include "gameui/guides/GameForceGuideClick.h"

#include "engine/assets/FieldIO.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {

namespace {
// How far past its rectangle the filter is asked about touches, in its own units.
constexpr float kReach = 100000.0f;
}  // namespace

void GameForceGuideClick::Awake() {
    engine::Graphic::Awake();
    SetColor({0, 0, 0, 0});
    // Negative padding pushes the edges outward. Without it, touches outside the rectangle would
    // not be asked about, and kPassInside could not catch them.
    SetRaycastPadding({-kReach, -kReach, -kReach, -kReach});
}

bool GameForceGuideClick::Catches(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    switch (swallowStep) {
        case kPassInside: {
            const engine::RectTransform* rt = rectTransform();
            // With no rectangle there is no inside, so the touch is caught.
            return !rt || !engine::RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
        }
        case kPassAll:
            return false;
        default:
            return true;
    }
}

bool GameForceGuideClick::Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    return isActiveAndEnabled() && raycastTarget() && Catches(screenPoint, eventCamera);
}

void GameForceGuideClick::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();  // never drawn: it only answers touches
}

void GameForceGuideClick::VisitFields(engine::FieldVisitor& v) {
    engine::Graphic::VisitFields(v);
    v.Field("swallowStep", swallowStep);
}

}  // namespace tessavel
