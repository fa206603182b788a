/*
 * Records where a moving object has been and builds a strip of triangles through those points.
 * Each tick ages the points, drops the expired ones from the front and, while emitting, records
 * the present position at the back. Points are stored in world space and converted to local space
 * when the mesh is built, so the trail stays behind as the object moves.
 */
#include "engine/anim/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

TrailRenderer::~TrailRenderer() {
    AnimationSystem::Instance().Remove(this);
}

void TrailRenderer::OnEnable() {
    Graphic::OnEnable();
    AnimationSystem::Instance().Add(this, this);
    points_.reserve(64);
}

// Points are kept and do not age while disabled; call Clear before showing the trail at a new
// place.
void TrailRenderer::OnDisable() {
    AnimationSystem::Instance().Remove(this);
    Graphic::OnDisable();
}

void TrailRenderer::OnDestroy() {
    AnimationSystem::Instance().Remove(this);
    Graphic::OnDestroy();
}

void TrailRenderer::SetWidths(float start, float end) {
    startWidth_ = std::max(0.0f, start);
    endWidth_ = std::max(0.0f, end);
    SetVerticesDirty();
}

void TrailRenderer::SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
    SetVerticesDirty();
}

void TrailRenderer::SetTexture(std::shared_ptr<const ITexture> texture) {
    texture_ = std::move(texture);
    SetMaterialDirty();
}

void TrailRenderer::Clear() {
    points_.clear();
    SetVerticesDirty();
}

void TrailRenderer::Record() {
    const Vector3 at = transform()->position();
    if (!points_.empty() && Vector3::Distance(points_.back().world, at) < minVertexDistance_) {
        // The head always stands where the object is.
        points_.back().world = at;
        points_.back().age = 0;
        return;
    }
    points_.push_back({at, 0.0f});
}

void TrailRenderer::AnimationTick(float deltaTime, float) {
    for (Point& p : points_) p.age += deltaTime;
    // The oldest points are at the front.
    auto young = std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age <= time_; });
    // Ages never rise from front to back, so everything before the first young point has expired:
    // with time_ 0.3, ages 0.35, 0.2 and 0 lose only the first.
    points_.erase(points_.begin(), young);
    if (emitting_) Record();
    const bool any = points_.size() > 1;
    // drawn_ asks for one more rebuild after the strip has vanished; without it the last mesh
    // would remain.
    if (any || drawn_) SetVerticesDirty();
    drawn_ = any;
}

void TrailRenderer::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const size_t n = points_.size();
    // A strip needs two points, and the divisions by time_ and n - 1 below need both checks.
    if (n < 2 || time_ <= 0) return;
    Transform* self = transform();
    // The strip is built in this object's space; the head is the newest point (the back).
    auto local = [self](const Vector3& w) {
        const Vector3 l = self->InverseTransformPoint(w);
        return Vector2(l.x, l.y);
    };
    const Vector3 scale = self->lossyScale();
    // Widths are divided by the x scale, so a scaled object does not widen its trail: at scale 2,
    // width 20 becomes 10 local units. A scale near 0 leaves them as they are.
    const float widthScale = std::fabs(scale.x) > 1e-6f ? 1.0f / std::fabs(scale.x) : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        const Vector2 c = local(p.world);
        // At the two ends the missing neighbour is the point itself, so the direction comes from
        // one side.
        const Vector2 prev = local(points_[i == 0 ? 0 : i - 1].world);
        const Vector2 next = local(points_[i + 1 < n ? i + 1 : n - 1].world);
        Vector2 dir = next - prev;
        const float len = dir.magnitude();
        // Coinciding neighbours give no direction; the x axis stands in and avoids a division by
        // zero.
        dir = len > 1e-5f ? dir / len : Vector2(1, 0);
        const Vector2 normal(-dir.y, dir.x);
        const float k = std::clamp(p.age / time_, 0.0f, 1.0f);  // 0 at the head, 1 at the tail
        // With widths 20 and 0, a point at half its life has k = 0.5 and reaches 5 units to each
        // side.
        const float half = (startWidth_ + (endWidth_ - startWidth_) * k) * 0.5f * widthScale;
        const Color col = Color::Lerp(startColor_, endColor_, k) * color_;
        // Runs from 0 at the tail to 1 at the head by point count, not by distance.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        vh.AddVert(Vector3(c.x + normal.x * half, c.y + normal.y * half, 0), Color32(col), {u, 1});
        vh.AddVert(Vector3(c.x - normal.x * half, c.y - normal.y * half, 0), Color32(col), {u, 0});
        if (i > 0) {
            // Each point adds two vertices, so a is the first of the previous pair: i = 1 gives
            // triangles 0, 1, 2 and 1, 3, 2, both wound the same way.
            const int a = static_cast<int>(2 * (i - 1));
            vh.AddTriangle(a, a + 1, a + 2);
            vh.AddTriangle(a + 1, a + 3, a + 2);
        }
    }
}

}  // namespace engine
