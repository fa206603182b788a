#pragma once
// A fading strip through the recent positions of a moving object, drawn inside a canvas.
//
// The trail sits on the object that moves (or on a node that follows it); each animation tick it
// records where its object stands in the world, keeps the points younger than time(), and draws a
// strip through them that narrows from startWidth() to endWidth() and fades from startColor() to
// endColor() along its age. Clear() forgets every point, so a trail shown again at a new place
// draws no streak from the old one.
//
//   auto* trail = node->AddComponent<engine::TrailRenderer>();
//   trail->SetTime(0.3f);
//   trail->SetWidths(26, 2);
//   trail->SetColors({1, 0.9f, 0.5f, 0.9f}, {1, 0.5f, 0.2f, 0});
#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TrailRenderer : public Graphic, public IAnimated {
public:
    ~TrailRenderer() override;

    struct Point {
        Vector3 world;
        float age = 0;
    };

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds > 0 ? seconds : 0.0f; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidths(float start, float end);
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end);
    // A new point only once the object has moved this far (world units) from the last one.
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    void SetTexture(std::shared_ptr<const ITexture> texture);
    const ITexture* mainTexture() const override { return texture_.get(); }
    // When false the trail keeps its points but adds none (a paused emitter).
    void SetEmitting(bool on) { emitting_ = on; }
    bool emitting() const { return emitting_; }

    // Forgets every point.
    void Clear();
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Record();

    std::vector<Point> points_;
    std::shared_ptr<const ITexture> texture_;
    float time_ = 0.3f;
    float startWidth_ = 20.0f, endWidth_ = 0.0f;
    Color startColor_ = Color::white();
    Color endColor_{1, 1, 1, 0};
    float minVertexDistance_ = 2.0f;
    bool emitting_ = true;
    bool drawn_ = false;
};

}  // namespace engine
