/*
 * Answers whether a screen point lies inside the mask's rectangle and bumps the shared
 * RectTransform generation when the mask is switched on or off or its fields are set or visited.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool v) {
    showMaskGraphic_ = v;
    RectTransform::BumpGeneration();
}
RectTransform* Mask::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}
bool Mask::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    // Without a RectTransform there is no rectangle to clip by, so every point is accepted.
    return !rectTransform() || RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}
void Mask::OnEnable() {
    RectTransform::BumpGeneration();
}
void Mask::OnDisable() {
    RectTransform::BumpGeneration();
}
void Mask::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("showMaskGraphic", showMaskGraphic_);
    RectTransform::BumpGeneration();
}

}  // namespace engine
