/*
 * Builds the mesh for a sprite or a plain colour and answers hit tests against the sprite's alpha.
 * OnPopulateMesh picks a generator by type, and the generators write quads or a triangle fan into
 * the VertexHelper. The active sprite comes from overrideSprite(), which prefers the override.
 * Simple and filled drawing share DrawingRect with the hit test, so what is drawn and what is hit
 * follow the same aspect correction. Setters only mark the graphic dirty; they build no geometry.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Pixel sizes are scaled by this over the sprite's pixels per unit: 64 pixels at 50 per unit
// become 128 wide.
constexpr float kReferencePixelsPerUnit = 100.0f;
// Upper limit on the quads of one tiled image; beyond it the sprite is stretched instead.
constexpr int kMaxTiles = 4096;

// uv holds the minimum corner in x, y and the maximum in z, w; n runs from 0 to 1 across it.
Vector2 LerpUV(const Vector4& uv, Vector2 n) {
    return {uv.x + (uv.z - uv.x) * n.x, uv.y + (uv.w - uv.y) * n.y};
}

// Where a ray from c (inside or on the rectangle) at `degrees` leaves the rectangle.
Vector2 BoundaryHit(const Rect& r, Vector2 c, float degrees) {
    // Each edge the ray faces gives a distance and the nearest wins. In a 200 by 100 rectangle, a
    // ray at 45 degrees from the centre meets the top first and ends at (150, 100).
    float a = degrees * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // The cosine of 90 degrees is not exactly zero in floats. Without the snap, a ray running
    // along an edge could seem to hit that edge at distance 0 and collapse onto its start.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f || t < 0) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

// The sprite also decides the texture and the preferred size, so more than the vertices is marked
// dirty.
void Image::SetSprite(Sprite* s) {
    if (sprite_.get() == s) return;
    sprite_ = s;
    SetAllDirty();
}
void Image::SetOverrideSprite(Sprite* s) {
    overrideSprite_ = s;
    SetAllDirty();
}
void Image::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    SetVerticesDirty();
}
// An origin number means a different side for each method, so it goes back to 0. Set the method
// first, then the origin.
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    fillOrigin_ = 0;
    SetVerticesDirty();
}
// Clamping before the comparison means that setting 1.5 on a full image does not rebuild it.
void Image::SetFillAmount(float v) {
    v = Mathf::Clamp01(v);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}
// The origin indexes the four-entry tables in GenerateFilled, so it must stay within 0 to 3.
void Image::SetFillOrigin(int v) {
    fillOrigin_ = std::clamp(v, 0, 3);
    SetVerticesDirty();
}
// The multiplier is a divisor when borders and tiles are scaled, hence the lower bound above zero.
void Image::SetPixelsPerUnitMultiplier(float v) {
    ppuMultiplier_ = std::max(0.01f, v);
    SetVerticesDirty();
}

bool Image::hasBorder() const {
    Sprite* s = overrideSprite();
    if (!s) return false;
    Vector4 b = s->border();
    return b.x + b.y + b.z + b.w > 0;
}

const ITexture* Image::mainTexture() const {
    Sprite* s = overrideSprite();
    return s ? s->texture() : nullptr;
}

float Image::preferredWidth() const {
    Sprite* s = overrideSprite();
    return s ? s->rect().width * kReferencePixelsPerUnit / s->pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    Sprite* s = overrideSprite();
    return s ? s->rect().height * kReferencePixelsPerUnit / s->pixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !overrideSprite()) return;
    // Bringing the anchors together first makes sizeDelta the full size rather than an addition to
    // the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
    SetAllDirty();
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    Sprite* s = overrideSprite();
    if (!preserveAspect_ || !s || s->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = s->rect().width / s->rect().height;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
    // Shrinks the side that is too long and splits the spare room by the pivot. A 2:1 sprite in a
    // 100 by 100 rectangle gets height 50, and pivot 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Sprite* s = overrideSprite();
    if (!s) {
        // A plain-colour bar still fills.
        if (type_ == Type::Filled)
            GenerateFilled(vh, nullptr);
        else
            Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            GenerateSimple(vh, s);
            break;
        case Type::Sliced:
            // Without a border there is nothing to slice, so the sprite is stretched, and
            // preserveAspect then applies.
            if (hasBorder())
                GenerateSliced(vh, s);
            else
                GenerateSimple(vh, s);
            break;
        case Type::Tiled:
            GenerateTiled(vh, s);
            break;
        case Type::Filled:
            GenerateFilled(vh, s);
            break;
    }
}

void Image::GenerateSimple(VertexHelper& vh, const Sprite* s) {
    Rect r = DrawingRect();
    Vector4 uv = s->outerUV();
    vh.AddRect(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, Color32(color_));
}

void Image::GenerateSliced(VertexHelper& vh, const Sprite* s) {
    Rect r = GetPixelAdjustedRect();
    float unitsPerPixel = kReferencePixelsPerUnit / (s->pixelsPerUnit() * ppuMultiplier_);
    Vector4 b = s->border();
    float l = b.x * unitsPerPixel, bo = b.y * unitsPerPixel, ri = b.z * unitsPerPixel,
          t = b.w * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (l + ri > r.width && l + ri > 0) {
        // Borders of 20 and 40 in a width of 30 are halved to 10 and 20, which leaves no middle
        // column.
        float k = r.width / (l + ri);
        l *= k, ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        float k = r.height / (bo + t);
        bo *= k, t *= k;
    }
    // Four cuts per axis bound three columns and three rows. The texture cuts below stay fixed
    // while the positions move, so the corners keep their scale and the parts between them
    // stretch.
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    Vector4 o = s->outerUV(), in = s->innerUV();
    float us[4] = {o.x, in.x, in.z, o.z};
    float vs[4] = {o.y, in.y, in.w, o.w};
    Color32 c(color_);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Skips cells with no area, such as those beside a missing border or in a squeezed-out
            // middle.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            vh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
}

void Image::GenerateTiled(VertexHelper& vh, const Sprite* s) {
    Rect r = GetPixelAdjustedRect();
    float unitsPerPixel = kReferencePixelsPerUnit / (s->pixelsPerUnit() * ppuMultiplier_);
    float tw = s->rect().width * unitsPerPixel, th = s->rect().height * unitsPerPixel;
    // Empty tiles would divide by zero in the counts below, and an empty rectangle has nothing to
    // cover.
    if (tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) return;
    // Rounded up so that the last tile covers the remainder: width 250 with tiles of 100 takes 3.
    int nx = int(std::ceil(r.width / tw)), ny = int(std::ceil(r.height / th));
    if (long(nx) * long(ny) > kMaxTiles) {
        GenerateSimple(vh, s);
        return;
    }
    Vector4 uv = s->outerUV();
    Color32 c(color_);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x0 = r.xMin() + i * tw, y0 = r.yMin() + j * th;
            float x1 = std::min(x0 + tw, r.xMax()), y1 = std::min(y0 + th, r.yMax());
            // A tile cut off at the far edge shows the matching part of the sprite instead of
            // squeezing it: 50 of 100 units samples half the width.
            Vector2 part((x1 - x0) / tw, (y1 - y0) / th);
            vh.AddRect({x0, y0}, {x1, y1}, {uv.x, uv.y}, LerpUV(uv, part), c);
        }
}

void Image::GenerateFilled(VertexHelper& vh, const Sprite* s) {
    if (fillAmount_ <= 0.001f) return;
    Rect r = DrawingRect();
    Vector4 uv = s ? s->outerUV() : Vector4(0, 0, 1, 1);
    Color32 c(color_);
    // The same fractions cut the rectangle and the texture, so a partial fill reveals the sprite
    // without squashing it.
    auto addPart = [&](Vector2 n0, Vector2 n1) {
        Vector2 p0(r.x + r.width * n0.x, r.y + r.height * n0.y),
            p1(r.x + r.width * n1.x, r.y + r.height * n1.y);
        vh.AddRect(p0, p1, LerpUV(uv, n0), LerpUV(uv, n1), c);
    };
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        // From the right, a fill of 0.25 covers 0.75 to 1 of the width.
        if (fillOrigin_ == 1)
            addPart({1 - f, 0}, {1, 1});
        else
            addPart({0, 0}, {f, 1});
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == 1)
            addPart({0, 1 - f}, {1, 1});
        else
            addPart({0, 0}, {1, f});
        return;
    }
    // Radial: a fan from the centre, corner or edge, through every rectangle corner the sweep covers.
    Vector2 centre;
    // Angles are in degrees, counter-clockwise from the right; dir turns progress along the sweep
    // into a signed angle.
    float start = 0, range = 360;
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    if (fillMethod_ == FillMethod::Radial360) {
        centre = r.center();
        static const float originAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = originAngle[fillOrigin_];
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const float normal[4] = {-90, 180, 90, 0};  // bottom, left, top, right edges
        // The normal points from the rectangle's centre to the chosen edge, whose midpoint becomes
        // the centre of the fan. For the bottom edge, a clockwise sweep starts at -180 degrees, on
        // the left, and passes over the top to the right.
        float n = normal[fillOrigin_];
        float a = n * Mathf::Deg2Rad;
        centre = r.center() + Vector2(std::cos(a) * r.width * 0.5f, std::sin(a) * r.height * 0.5f);
        start = n - 90.0f * -dir;
        range = 180;
    } else {
        static const Vector2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float diagonal[4] = {45, -45, -135, 135};
        // The diagonal points from the corner into the rectangle, and the sweep starts 45 degrees
        // before it. Clockwise from the bottom left it runs from 90 degrees down to 0.
        centre = {r.x + r.width * corner[fillOrigin_].x, r.y + r.height * corner[fillOrigin_].y};
        start = diagonal[fillOrigin_] - 45.0f * dir;
        range = 90;
    }
    float sweep = range * f;
    std::vector<std::pair<float, Vector2>> points;  // (progress along the sweep, boundary point)
    points.push_back({0.0f, BoundaryHit(r, centre, start)});
    Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vector2 k : corners) {
        Vector2 d = k - centre;
        // A corner that is itself the centre of the fan has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Wraps the angle into 0 to 360 along the sweep. In a square filled clockwise from the
        // bottom, the bottom left corner comes at 45 and the top left at 135, so a half fill
        // passes both. The margins drop corners that coincide with the start or end, which would
        // give triangles without area.
        float progress = Mathf::Repeat((ang - start) * dir, 360.0f);
        if (progress > 1e-4f && progress < sweep - 1e-4f) points.push_back({progress, k});
    }
    points.push_back({sweep, BoundaryHit(r, centre, start + dir * sweep)});
    // The corners were collected in a fixed order; the fan needs neighbouring points next to each
    // other.
    std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    auto toUV = [&](Vector2 p) {
        Vector2 n(r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0);
        return LerpUV(uv, n);
    };
    // Indices count from here because the helper may already hold vertices.
    int base = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, c, toUV(centre));
    for (auto& [prog, p] : points) vh.AddVert({p.x, p.y, 0}, c, toUV(p));
    for (size_t i = 1; i < points.size(); ++i) {
        // The centre sits at base, so points[i - 1] is vertex base + i and points[i] is the one
        // after it.
        int a = base + int(i), b = base + int(i) + 1;
        // Clockwise sweeps wind the other way; keep every triangle counter-clockwise.
        if (fillClockwise_)
            vh.AddTriangle(base, b, a);
        else
            vh.AddTriangle(base, a, b);
    }
}

bool Image::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    if (alphaHitThreshold_ <= 0) return true;
    Sprite* s = overrideSprite();
    // With no pixels to read, the alpha test is skipped and the location counts as a hit.
    if (!s || !s->texture() || !s->texture()->pixels()) return true;
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    // Uses the aspect-corrected rectangle, so the empty margins beside a fitted sprite do not take
    // hits.
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    Vector2 n((local.x - r.x) / r.width, (local.y - r.y) / r.height);
    if (n.x < 0 || n.y < 0 || n.x > 1 || n.y > 1) return false;
    return s->AlphaAt(n) >= alphaHitThreshold_;
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", sprite_);
    v.Field("type", type_);
    v.Field("preserveAspect", preserveAspect_);
    v.Field("fillCenter", fillCenter_);
    v.Field("fillMethod", fillMethod_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("pixelsPerUnitMultiplier", ppuMultiplier_);
    // The visitor can write the fields directly, so the setters' limits are applied again before
    // the next mesh build uses them as table index and divisor.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
    fillOrigin_ = std::clamp(fillOrigin_, 0, 3);
    ppuMultiplier_ = std::max(0.01f, ppuMultiplier_);
    SetAllDirty();
}

}  // namespace engine
