#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// The draw-order cache keeps a pointer to the raycaster of each graphic.
GraphicRaycaster::~GraphicRaycaster() {
    RectTransform::BumpGeneration();
}
void GraphicRaycaster::OnEnable() {
    RectTransform::BumpGeneration();
}
void GraphicRaycaster::OnDisable() {
    RectTransform::BumpGeneration();
}

void GraphicRaycaster::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ignoreReversedGraphics", ignoreReversedGraphics_);
}

}  // namespace engine
