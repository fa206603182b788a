#pragma once
// Clips the graphics below it to its own rectangle (drawing and hits). The mask's own graphic is
// drawn unless showMaskGraphic is off. Clipping is by the rectangle's screen bounds, which is exact
// for the axis-aligned rectangles the UI uses.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v);
    RectTransform* rectTransform() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
