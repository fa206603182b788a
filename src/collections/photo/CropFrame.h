#pragma once
// The crop frame's corner drag in screen pixels, apart from the frame's transform: the frame's
// screen corners and diagonal when it starts, then per drag the dragged corner, the scale each step
// gives (steps beyond the anchor leave it), and on release the "CropScaleEnd" payload. The frame's
// component applies the pivots and scales this hands out.
#include <optional>

#include "collections/photo/CropRules.h"

namespace tessavel::photo {

class CropFrame {
public:
    // The frame's left-bottom and right-top corners on screen; the diagonal is their distance.
    void SetScreenCorners(engine::Vector2 min, engine::Vector2 max);
    engine::Vector2 min() const { return min_; }
    engine::Vector2 max() const { return max_; }
    float maxDistance() const { return maxDistance_; }

    // While locked (an animation or the creation runs) drags are refused.
    void SetLocked(bool locked) { locked_ = locked; }
    bool locked() const { return locked_; }

    // A drag begins on `corner`: the frame's pivot and shift, or nothing while locked.
    std::optional<CornerPivot> Begin(CropDragCornerType corner, engine::Vector2 frameSize);
    // A drag step at screen pixel `pointer`: the frame's new scale, or nothing for an ignored step
    // (or no drag).
    std::optional<float> Drag(engine::Vector2 pointer);
    // The drag ends: the payload of "CropScaleEnd" with the opposite corner's world position, or
    // nothing without a drag. The frame's scale is back to 1 afterwards.
    std::optional<CropScaleData> End(engine::Vector3 oppositeWorld);

    bool dragging() const { return dragging_; }
    CropDragCornerType corner() const { return corner_; }
    float scale() const { return scale_; }

private:
    engine::Vector2 min_, max_;
    float maxDistance_ = 0.0f;
    bool locked_ = false;
    bool dragging_ = false;
    CropDragCornerType corner_ = CropDragCornerType::LeftTop;
    float scale_ = 1.0f;
};

}  // namespace tessavel::photo
