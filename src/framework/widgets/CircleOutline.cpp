/*
 * Places copies of a graphic's vertices evenly round an ellipse and passes them on to be composed
 * with its mesh. The setter and the field visit both clamp the sample count, so ModifyMesh never
 * divides by zero.
 */
#include "framework/widgets/CircleOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace tessavel {

void CircleOutline::SetSampleCount(int count) {
    count = std::clamp(count, kMinSamples, kMaxSamples);
    if (count == sampleCount_) return;
    sampleCount_ = count;
    Refresh();
}

void CircleOutline::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.vertices().empty()) return;
    std::vector<engine::UIVertex> copies;
    copies.reserve(vh.vertices().size() * size_t(sampleCount_));
    // The effect distance gives the ring's radii along x and y.
    const float rx = std::fabs(effectDistance_.x), ry = std::fabs(effectDistance_.y);
    for (int i = 0; i < sampleCount_; ++i) {
        // With 8 samples the step is 45 degrees, so radii 3 and 2 put copy 2 at about (0, 2).
        float a = 2.0f * 3.14159265f * float(i) / float(sampleCount_);
        AddCopy(copies, vh.vertices(), rx * std::cos(a), ry * std::sin(a));
    }
    Compose(vh, copies, size_t(sampleCount_));
}

void CircleOutline::VisitFields(engine::FieldVisitor& v) {
    Shadow::VisitFields(v);
    v.Field("sampleCount", sampleCount_);
    // Clamped after the visit, which may have written another number.
    sampleCount_ = std::clamp(sampleCount_, kMinSamples, kMaxSamples);
}

}  // namespace tessavel
