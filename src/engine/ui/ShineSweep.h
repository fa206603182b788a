#pragma once
// A light band swept across a rectangle: the glint that runs over a badge or a button. The band is a
// graphic of its own, drawn over whatever lies under its rectangle (put it on a child stretched over
// the graphic to shine, under a Mask when the shine must keep to a shape). It is tilted by `angle`
// degrees from the vertical, `width` wide (a fraction of the rectangle's width), brightest along its
// middle and fading to nothing at its edges, in the graphic's colour, added to what lies below.
//
// `location` places it: 0 is just outside the left edge, 1 just outside the right edge, so at both
// ends nothing shows; 0.5 runs the band's middle through the rectangle's centre. `Play` sweeps the
// location from 0 to 1 over a duration (scaled time, advanced in Update) and leaves it at 1.
#include <functional>

#include "engine/ui/Graphic.h"

namespace engine {

class ShineSweep : public Graphic {
public:
    static constexpr float kMaxAngle = 60.0f;

    ShineSweep();

    float location() const { return location_; }
    // Clamped into 0..1. Stops a sweep in progress.
    void SetLocation(float location);
    float width() const { return width_; }
    // Clamped into 0.01..1.
    void SetWidth(float width);
    float angle() const { return angle_; }
    // Clamped into ±kMaxAngle.
    void SetAngle(float degrees);
    // The band's opacity along its middle, 0..1, times the graphic colour's alpha.
    float brightness() const { return brightness_; }
    void SetBrightness(float brightness);

    // Sweeps from 0 to 1 over `duration` seconds (at least one frame); a sweep in progress restarts.
    // `finished` runs once when the band has left the far edge (not when stopped).
    void Play(float duration = 1.0f, std::function<void()> finished = {});
    void Stop();
    bool isPlaying() const { return playing_; }
    float duration() const { return duration_; }

    // Where the band's middle crosses the rectangle's horizontal centre line, in the graphic's own
    // space: outside the rectangle at location 0 and 1.
    float BandCenterX() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void Update() override;
    void OnDisable() override;

private:
    float location_ = 0.0f;
    float width_ = 0.25f;
    float angle_ = 20.0f;
    float brightness_ = 0.8f;
    float duration_ = 1.0f;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    std::function<void()> finished_;
};

}  // namespace engine
