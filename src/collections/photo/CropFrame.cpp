/*
 * Turns a corner drag in screen pixels into a scale for the crop frame and, on release, into a
 * zoom for the picture. The corners must be set before a drag, since Drag and End measure from
 * them.
 */
#include "collections/photo/CropFrame.h"

#include <cmath>

namespace tessavel::photo {

void CropFrame::SetScreenCorners(engine::Vector2 min, engine::Vector2 max) {
    min_ = min;
    max_ = max;
    // Corners (100, 200) and (400, 600) give hypot(300, 400) = 500 pixels, the length Drag
    // compares with.
    maxDistance_ = std::hypot(max.x - min.x, max.y - min.y);
}

std::optional<CornerPivot> CropFrame::Begin(CropDragCornerType corner, engine::Vector2 frameSize) {
    if (locked_) return std::nullopt;
    dragging_ = true;
    corner_ = corner;
    scale_ = 1.0f;
    return BeginCornerDrag(corner, frameSize);
}

std::optional<float> CropFrame::Drag(engine::Vector2 pointer) {
    if (!dragging_ || IgnoredDragStep(corner_, pointer, min_, max_)) return std::nullopt;
    const engine::Vector2 a = CornerAnchor(corner_, min_, max_);
    scale_ = FrameScaleForDistance(std::hypot(pointer.x - a.x, pointer.y - a.y), maxDistance_);
    return scale_;
}

std::optional<CropScaleData> CropFrame::End(engine::Vector3 oppositeWorld) {
    if (!dragging_) return std::nullopt;
    CropScaleData data;
    data.cropDragCornerType = corner_;
    data.ScreenPosition = CornerAnchor(corner_, min_, max_);
    data.WorldPosition = oppositeWorld;
    // Read before scale_ goes back to 1 below.
    data.Scale = ZoomForFrameScale(scale_);
    dragging_ = false;
    scale_ = 1.0f;
    return data;
}

}  // namespace tessavel::photo
