/*
 * Draws a tilted light band as two gradient strips clipped to the graphic's rectangle. The
 * setters, Play and Update only store numbers and mark the vertices dirty; OnPopulateMesh turns
 * those numbers into triangles, with BandCenterX giving the band's middle. Hand placement and
 * sweeps share one location, so SetLocation cancels a sweep while the width, angle and brightness
 * setters leave it running. Geometry is measured in a sheared coordinate, s = dx + dy * slope,
 * which is constant along each edge of the band.
 */
#include "engine/ui/ShineSweep.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Keeps the part of a convex polygon where sign * (s(p) - limit) >= 0, s the band coordinate.
std::vector<Vector2> ClipToBand(const std::vector<Vector2>& poly, Vector2 centre, float slope, float limit,
                                float sign) {
    std::vector<Vector2> out;
    if (poly.empty()) return out;
    auto side = [&](Vector2 p) { return sign * ((p.x - centre.x) + (p.y - centre.y) * slope - limit); };
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        // A corner exactly on the limit counts as inside, so the two strips meet along the band's
        // middle without a gap.
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so da - db is never zero. With da = 3 and db = -1, t is 0.75:
            // the crossing lies three quarters of the way from a to b.
            float t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// Shoelace sum; the absolute value makes the winding order irrelevant, and an empty polygon gives
// 0.
float Area(const std::vector<Vector2>& poly) {
    float twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace

ShineSweep::ShineSweep() { SetRaycastTarget(false); SetBlendMode(BlendMode::Additive); }

void ShineSweep::SetLocation(float location) {
    // This comes before the equality test, so setting the present location still ends a sweep, and
    // its callback is dropped without running.
    playing_ = false;
    finished_ = nullptr;
    location = Mathf::Clamp01(location);
    if (location == location_) return;
    location_ = location;
    SetVerticesDirty();
}

void ShineSweep::SetWidth(float width) {
    width = Mathf::Clamp(width, 0.01f, 1.0f);
    if (width == width_) return;
    width_ = width;
    SetVerticesDirty();
}

void ShineSweep::SetAngle(float degrees) {
    degrees = Mathf::Clamp(degrees, -kMaxAngle, kMaxAngle);
    if (degrees == angle_) return;
    angle_ = degrees;
    SetVerticesDirty();
}

void ShineSweep::SetBrightness(float brightness) {
    brightness = Mathf::Clamp01(brightness);
    if (brightness == brightness_) return;
    brightness_ = brightness;
    SetVerticesDirty();
}

void ShineSweep::Play(float duration, std::function<void()> finished) {
    // A zero, negative or non-finite duration is stored as 0, which Update takes as "finish on the
    // next update" instead of dividing by it.
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    elapsed_ = 0;
    if (location_ != 0.0f) {
        location_ = 0.0f;
        SetVerticesDirty();
    }
    playing_ = true;
    // A restart replaces the earlier callback without running it.
    finished_ = std::move(finished);
}

void ShineSweep::Stop() {
    playing_ = false;
    finished_ = nullptr;
}

void ShineSweep::OnDisable() {
    // A hidden band does not keep sweeping; it shows nothing until played again.
    if (playing_) {
        playing_ = false;
        finished_ = nullptr;
        location_ = 1.0f;
        SetVerticesDirty();
    }
    Graphic::OnDisable();
}

void ShineSweep::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    float next = duration_ > 0 ? Mathf::Clamp01(elapsed_ / duration_) : 1.0f;
    if (next != location_) {
        location_ = next;
        SetVerticesDirty();
    }
    if (next >= 1.0f) {
        playing_ = false;
        // The callback is moved out and the playing state cleared before the call, so a callback
        // may call Play again and its new sweep and callback are kept.
        auto done = std::move(finished_);
        finished_ = nullptr;
        if (done) done();
    }
}

float ShineSweep::BandCenterX() const {
    Rect r = GetPixelAdjustedRect();
    float slope = std::tan(angle_ * Mathf::Deg2Rad);
    // The largest |s| of the rectangle's corners. For a 100 by 40 rectangle with slope 0.5 it is
    // 50 + 10 = 60; a width of 0.25 gives hw = 12.5, so the middle travels from -72.5 to 72.5 and
    // the band only touches a corner at either end.
    float half = r.width * 0.5f + r.height * 0.5f * std::fabs(slope);
    float hw = width_ * r.width * 0.5f;
    return r.center().x + Mathf::LerpUnclamped(-half - hw, half + hw, location_);
}

void ShineSweep::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    if (r.width <= 0 || r.height <= 0) return;
    Vector2 centre = r.center();
    float slope = std::tan(angle_ * Mathf::Deg2Rad);
    float hw = width_ * r.width * 0.5f;
    float mid = BandCenterX() - centre.x;  // the band's middle in band coordinates
    float peak = Mathf::Clamp01(color_.a * brightness_);
    std::vector<Vector2> rect{r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};

    // Two strips, rising to the middle and falling from it: the opacity is linear across each, so the
    // vertex colours interpolate it exactly.
    for (float dir : {-1.0f, 1.0f}) {
        float lo = dir < 0 ? mid - hw : mid, hi = dir < 0 ? mid : mid + hw;
        auto strip = ClipToBand(ClipToBand(rect, centre, slope, lo, 1.0f), centre, slope, hi, -1.0f);
        // At the ends of a sweep a strip may miss the rectangle or leave only a sliver of it;
        // neither is worth any vertices.
        if (strip.size() < 3 || Area(strip) < 1e-3f) continue;
        int first = vh.currentVertCount();
        for (Vector2 p : strip) {
            float s = (p.x - centre.x) + (p.y - centre.y) * slope;
            // Gives the peak at s = mid and 0 at a distance of hw. The divisor is positive because
            // width_ is at least 0.01 and an empty rectangle has already returned.
            float a = peak * Mathf::Clamp01(1.0f - std::fabs(s - mid) / hw);
            Color c = color_;
            c.a = a;
            vh.AddVert({p.x, p.y, 0}, Color32(c), {0, 0});
        }
        // A fan from the first vertex is enough, since cutting a convex polygon by straight lines
        // leaves it convex.
        for (int i = 1; i + 1 < static_cast<int>(strip.size()); ++i) vh.AddTriangle(first, first + i, first + i + 1);
    }
}

void ShineSweep::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("location", location_);
    v.Field("width", width_);
    v.Field("angle", angle_);
    v.Field("brightness", brightness_);
    // Values written by a visitor bypass the setters, so their ranges are enforced again here.
    location_ = Mathf::Clamp01(location_);
    width_ = Mathf::Clamp(width_, 0.01f, 1.0f);
    angle_ = Mathf::Clamp(angle_, -kMaxAngle, kMaxAngle);
    brightness_ = Mathf::Clamp01(brightness_);
    SetVerticesDirty();
}

}  // namespace engine
