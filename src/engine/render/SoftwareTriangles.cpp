/*
 * Turns one command's index list into indices and runs the renderer can draw without its products
 * overflowing. Begin copies the frame's vertices and must come first, since the indices given to
 * Prepare point into that copy. Prepare then measures the triangles, treats neighbours sharing an
 * edge as a possible rectangle, and passes them on, reorders them, cuts them up or drops them. Its
 * output replaces that of the call before, while split points pile up behind the vertices until
 * the next Begin.
 */
#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Quarters enough for a full-screen triangle of the largest textures; a triangle that needs more
// (coordinates far off any screen) is not drawn.
constexpr int kMaxDepth = 10;

struct Box {
    float minX, minY, maxX, maxY;
};

Box BoxOf(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return {std::min({a.position.x, b.position.x, c.position.x}),
            std::min({a.position.y, b.position.y, c.position.y}),
            std::max({a.position.x, b.position.x, c.position.x}),
            std::max({a.position.y, b.position.y, c.position.y})};
}

// Compares indices, so vertices at one place with different indices do not count as shared. 0,1,2
// and 2,3,0 share 0 and 2 and pass; a triangle given twice shares three and does not.
bool SharesTwo(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t b0, uint32_t b1, uint32_t b2) {
    int shared = 0;
    for (uint32_t a : {a0, a1, a2})
        if (a == b0 || a == b1 || a == b2) ++shared;
    return shared == 2;
}

}  // namespace

bool SoftwareTriangles::FitsBlit(float width, float height, float maxTexel) {
    // The renderer works in half pixels (the area four times the pixel one) and rounds each corner.
    const double product = 4.0 * (double(width) + 2.0) * (double(height) + 2.0) * (double(maxTexel) + 1.0);
    // Worked in doubles because the product can pass the range of int: 1920 by 1080 with texels up
    // to 1024 gives about 8.5e9 against a limit of 1073741824, while 480 by 270 gives about 5.4e8
    // and fits.
    return product < double(1 << 30);
}

void SoftwareTriangles::Begin(const std::vector<DrawVertex>& vertices) {
    vertices_ = vertices;
}

// Returns how often the triangle must be quartered: 0 when it fits as it is, -1 when kMaxDepth
// cuts are not enough. Texture coordinates count by their distance from zero, so negative ones
// matter too.
int SoftwareTriangles::DepthNeeded(const Tri& t, int texWidth, int texHeight) const {
    const DrawVertex& a = vertices_[t.a];
    const DrawVertex& b = vertices_[t.b];
    const DrawVertex& c = vertices_[t.c];
    float maxTexel = 0;
    for (const DrawVertex* v : {&a, &b, &c})
        maxTexel =
            std::max({maxTexel, std::fabs(v->uv.x) * float(texWidth), std::fabs(v->uv.y) * float(texHeight)});
    const Box box = BoxOf(a, b, c);
    float w = box.maxX - box.minX, h = box.maxY - box.minY;
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(maxTexel)) return -1;
    // A cut halves both sides of the box, while maxTexel stays that of the whole triangle, an
    // upper bound for its parts. The 1920 by 1080 example fits at depth 2, up to 16 parts.
    for (int depth = 0; depth <= kMaxDepth; ++depth, w /= 2, h /= 2)
        if (FitsBlit(w, h, maxTexel)) return depth;
    return -1;
}

bool SoftwareTriangles::RectPair(const Tri& t, const Tri& u, uint32_t corner[4], bool* mainDiagonal,
                                 bool* copyable) const {
    uint32_t ids[4];
    int n = 0;
    for (uint32_t id : {t.a, t.b, t.c, u.a, u.b, u.c})
        if (std::find(ids, ids + n, id) == ids + n) {
            if (n == 4) return false;
            ids[n++] = id;
        }
    if (n != 4) return false;
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    for (uint32_t id : ids) {
        const Vector2& p = vertices_[id].position;
        if (std::find(xs, xs + nx, p.x) == xs + nx) {
            if (nx == 2) return false;
            xs[nx++] = p.x;
        }
        if (std::find(ys, ys + ny, p.y) == ys + ny) {
            if (ny == 2) return false;
            ys[ny++] = p.y;
        }
    }
    if (nx != 2 || ny != 2) return false;
    const float left = std::min(xs[0], xs[1]), right = std::max(xs[0], xs[1]);
    const float top = std::min(ys[0], ys[1]);
    bool seen[4] = {};
    for (uint32_t id : ids) {
        const Vector2& p = vertices_[id].position;
        // Corners run clockwise on screen from the top left: (0,0), (10,0), (10,5), (0,5) get 0,
        // 1, 2, 3. Two vertices at one position land on the same number and end the match.
        const int k = p.y == top ? (p.x == left ? 0 : 1) : (p.x == right ? 2 : 3);
        if (seen[k]) return false;
        seen[k] = true;
        corner[k] = id;
    }
    const uint32_t tIds[3] = {t.a, t.b, t.c}, uIds[3] = {u.a, u.b, u.c};
    auto both = [&](uint32_t id) {
        return std::find(tIds, tIds + 3, id) != tIds + 3 && std::find(uIds, uIds + 3, id) != uIds + 3;
    };
    *mainDiagonal = both(corner[0]) && both(corner[2]);
    // Two triangles over one edge overlap rather than make the rectangle.
    if (!*mainDiagonal && !(both(corner[1]) && both(corner[3]))) return false;
    const DrawVertex &tl = vertices_[corner[0]], &tr = vertices_[corner[1]], &br = vertices_[corner[2]],
                     &bl = vertices_[corner[3]];
    for (const DrawVertex* v : {&tr, &br, &bl})
        if (!(v->color == tl.color)) return false;
    // The copy maps the top-left and bottom-right texture points linearly: u along x, v along y,
    // unmirrored, inside the texture.
    *copyable = tl.uv.x == bl.uv.x && tr.uv.x == br.uv.x && tl.uv.y == tr.uv.y && bl.uv.y == br.uv.y &&
                tl.uv.x < tr.uv.x && tl.uv.y < bl.uv.y && tl.uv.x >= 0 && tr.uv.x <= 1 && tl.uv.y >= 0 &&
                bl.uv.y <= 1;
    return true;
}

// Joins the previous run unless this or the last emission must stand alone: two ordinary
// triangles, a lone one and another ordinary one make three runs.
void SoftwareTriangles::Emit(std::initializer_list<uint32_t> ids, bool alone) {
    if (alone || runs_.empty() || runs_.back().count == 0 || lastAlone_) runs_.push_back({out_.size(), 0});
    out_.insert(out_.end(), ids);
    runs_.back().count += ids.size();
    lastAlone_ = alone;
}

// Appends the point and returns its index. Swapping a and b gives the same values, so two
// triangles that cut a shared edge get matching points; colours round halves up, 10 and 13 giving
// 12.
uint32_t SoftwareTriangles::Midpoint(uint32_t a, uint32_t b) {
    const DrawVertex va = vertices_[a], vb = vertices_[b];
    DrawVertex m;
    m.position = {(va.position.x + vb.position.x) * 0.5f, (va.position.y + vb.position.y) * 0.5f};
    m.uv = {(va.uv.x + vb.uv.x) * 0.5f, (va.uv.y + vb.uv.y) * 0.5f};
    auto mid = [](uint8_t x, uint8_t y) { return uint8_t((int(x) + int(y) + 1) / 2); };
    m.color = Color32(mid(va.color.r, vb.color.r), mid(va.color.g, vb.color.g), mid(va.color.b, vb.color.b),
                      mid(va.color.a, vb.color.a));
    vertices_.push_back(m);
    return uint32_t(vertices_.size() - 1);
}

// Tests the box before cutting, so a part off the target adds no points. The one-pixel margin
// keeps parts that merely touch the border. Triangles travel as indices because Midpoint grows
// vertices_, which can move its elements.
void SoftwareTriangles::Split(const Tri& t, int depth, const ClipRect& target) {
    const Box box = BoxOf(vertices_[t.a], vertices_[t.b], vertices_[t.c]);
    if (box.maxX < float(target.x) - 1 || box.maxY < float(target.y) - 1 ||
        box.minX > float(target.x + target.width) + 1 || box.minY > float(target.y + target.height) + 1)
        return;
    if (depth == 0) {
        Emit({t.a, t.b, t.c}, true);
        return;
    }
    const uint32_t ab = Midpoint(t.a, t.b), bc = Midpoint(t.b, t.c), ca = Midpoint(t.c, t.a);
    Split({t.a, ab, ca}, depth - 1, target);
    Split({ab, t.b, bc}, depth - 1, target);
    Split({ca, bc, t.c}, depth - 1, target);
    Split({ab, bc, ca}, depth - 1, target);
}

void SoftwareTriangles::Prepare(const uint32_t* indices, size_t count, int texWidth, int texHeight,
                                const ClipRect& target) {
    out_.clear();
    runs_.clear();
    lastAlone_ = false;
    const size_t triangles = count / 3;
    if (texWidth <= 0 || texHeight <= 0) {
        out_.assign(indices, indices + triangles * 3);
        if (!out_.empty()) runs_.push_back({0, out_.size()});
        return;
    }
    auto tri = [&](size_t i) { return Tri{indices[3 * i], indices[3 * i + 1], indices[3 * i + 2]}; };
    for (size_t i = 0; i < triangles; ++i) {
        const Tri t = tri(i);
        const int dt = DepthNeeded(t, texWidth, texHeight);
        if (i + 1 < triangles) {
            const Tri u = tri(i + 1);
            if (SharesTwo(t.a, t.b, t.c, u.a, u.b, u.c)) {
                // The second triangle is used up here, whichever branch below handles the pair.
                ++i;
                const int du = DepthNeeded(u, texWidth, texHeight);
                uint32_t c[4];
                bool mainDiagonal = false, copyable = false;
                const bool rect = RectPair(t, u, c, &mainDiagonal, &copyable);
                if (rect && copyable && (mainDiagonal || dt != 0 || du != 0)) {
                    // The renderer copies it, or will once the diagonal is the one it looks for.
                    Emit({c[0], c[1], c[2], c[2], c[3], c[0]}, false);
                    continue;
                }
                if (dt == 0 && du == 0) {
                    // A rectangle the copy would show wrong is drawn as two triangles.
                    const bool alone = rect && mainDiagonal;
                    Emit({t.a, t.b, t.c}, alone);
                    Emit({u.a, u.b, u.c}, alone);
                    continue;
                }
                if (dt < 0 || du < 0) continue;
                // With depths 0 and 2 both are cut twice; cutting one alone would leave points on
                // the shared edge that the other lacks.
                const int depth = std::max(dt, du);
                Split(t, depth, target);
                Split(u, depth, target);
                continue;
            }
        }
        if (dt == 0)
            Emit({t.a, t.b, t.c}, false);
        else if (dt > 0)
            Split(t, dt, target);
    }
}

}  // namespace engine
