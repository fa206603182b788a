#pragma once
// An outline drawn from a ring of copies of the graphic's mesh in the effect colour, smoother than
// the four diagonal copies of Outline. Registered as "CircleOutline" (RegisterWidgetComponents), so
// labels can switch it by that name; the game's helpers tween its colour.
#include "engine/text/Shadow.h"

namespace tessavel {

class CircleOutline : public engine::Shadow {
public:
    static constexpr int kMinSamples = 4;
    static constexpr int kMaxSamples = 32;

    int sampleCount() const { return sampleCount_; }
    // Clamped into kMinSamples..kMaxSamples.
    void SetSampleCount(int count);
    void ModifyMesh(engine::VertexHelper& vh) override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    int sampleCount_ = 8;
};

}  // namespace tessavel
