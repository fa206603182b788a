#pragma once
// Clips the graphics below it to its rectangle shrunk by padding (left, bottom, right, top), for
// drawing and hits, without needing a graphic of its own.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 p) { padding_ = p; }
    RectTransform* rectTransform() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector4 padding_;
};

}  // namespace engine
