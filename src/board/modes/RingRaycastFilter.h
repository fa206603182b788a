#pragma once
// The touch band of a ring: on the ring's touch object, a touch counts only between the band's
// inner and outer radius from the object's origin, so a touch outside it reaches the rings
// behind.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace tessavel {

class RingRaycastFilter : public engine::Behaviour, public engine::ICanvasRaycastFilter {
public:
    engine::Vector2Int touchWidth;  // x the inner radius, y the outer, both inclusive

    bool IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* eventCamera) const override;
    // Whether a point at distance `d` from the centre lies on the band.
    bool InBand(float d) const { return float(touchWidth.x) <= d && d <= float(touchWidth.y); }
};

}  // namespace tessavel
