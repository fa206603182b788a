/*
 * Limits hits to the object's rectangle adjusted by padding, and bumps the shared RectTransform
 * generation when the component is enabled or disabled.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}
bool RectMask2D::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    // An object without a RectTransform rejects nothing, as it has no rectangle to test.
    return !rectTransform() ||
           RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam, padding_);
}
void RectMask2D::OnEnable() {
    RectTransform::BumpGeneration();
}
void RectMask2D::OnDisable() {
    RectTransform::BumpGeneration();
}
void RectMask2D::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("padding", padding_);
}

}  // namespace engine
