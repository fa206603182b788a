/*
 * Flattens the canvas hierarchy into an ordered list of graphics, then draws from that list and
 * finds pointer hits in it. Refresh rebuilds the list only when the hierarchy generation changes,
 * while UpdateFrameState recomputes clip rectangles and group alphas for each draw list.
 * BuildDrawList walks the entries from back to front and Raycast from front to back. Entries refer
 * to clips and groups by index, with -1 for none, and a parent is stored before its children, so
 * one forward pass resolves each chain.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaterialShader.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Whether the mesh's bounds, placed by `m` and seen through `cam`, reach the screen and the clip.
// The local bounds' four corners bound the mesh on screen under any placement.
bool OnScreen(const VertexHelper& mesh, const Matrix4x4& m, const Camera* cam, const Rect* clip) {
    const auto& verts = mesh.vertices();
    if (verts.empty()) return false;
    Vector2 lo(verts[0].position.x, verts[0].position.y), hi = lo;
    for (const UIVertex& v : verts) {
        lo = Vector2::Min(lo, Vector2(v.position.x, v.position.y));
        hi = Vector2::Max(hi, Vector2(v.position.x, v.position.y));
    }
    const Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    Vector2 mn(1e30f, 1e30f), mx(-1e30f, -1e30f);
    for (const Vector3& c : corners) {
        const Vector3 w = m.MultiplyPoint3x4(c);
        const Vector2 s = cam ? RectTransformUtility::WorldToScreenPoint(cam, w) : Vector2(w.x, w.y);
        mn = Vector2::Min(mn, s);
        mx = Vector2::Max(mx, s);
    }
    // Strict comparisons, so a mesh that just touches an edge is kept. Both the mesh bounds and
    // the clip have y running up here; the flip comes later, in BuildDrawList.
    if (mx.x < 0 || mx.y < 0 || mn.x > float(Screen::width()) || mn.y > float(Screen::height())) return false;
    if (clip && (mx.x < clip->xMin() || mx.y < clip->yMin() || mn.x > clip->xMax() || mn.y > clip->yMax()))
        return false;
    return true;
}

// What a component is to the collection pass, worked out once for each dynamic type: otherwise
// every component of every node is cast to each kind whenever the structure changes.
struct Roles {
    bool canvas, raycaster, behaviour, group, mask, rectMask, graphic;
};
// Keyed by the address of the type_info of the object's dynamic type, so c must not be null. The
// returned reference stays valid as the map grows, because rehashing an unordered_map does not
// move its elements. Only facts about the type belong here; whether a component is enabled must be
// asked of the instance.
const Roles& RolesOf(Component* c) {
    static std::unordered_map<const std::type_info*, Roles> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end())
        it = known
                 .emplace(
                     type,
                     Roles{dynamic_cast<Canvas*>(c) != nullptr, dynamic_cast<GraphicRaycaster*>(c) != nullptr,
                           dynamic_cast<Behaviour*>(c) != nullptr, dynamic_cast<CanvasGroup*>(c) != nullptr,
                           dynamic_cast<Mask*>(c) != nullptr, dynamic_cast<RectMask2D*>(c) != nullptr,
                           dynamic_cast<Graphic*>(c) != nullptr})
                 .first;
    return it->second;
}

}  // namespace

UIRenderer& UIRenderer::Instance() {
    static UIRenderer renderer;
    return renderer;
}

void UIRenderer::Refresh() {
    uint64_t gen = RectTransform::hierarchyGeneration();
    // Whatever Collect copies into the entries, such as the raw pointers and the raycastTarget
    // flag, stays as it was until the generation moves.
    if (gen == builtGeneration_) return;
    builtGeneration_ = gen;
    entries_.clear();
    clips_.clear();
    groups_.clear();
    roots_.clear();
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && c->isSortingRoot()) roots_.push_back(c);
    // Pairs compare by their first member, so overlay canvases follow camera ones whatever their
    // order: an overlay at -5 still draws over a camera canvas at 10. A root without an event
    // camera counts as overlay. The kind comes from the root canvas, the order from the canvas
    // itself.
    auto key = [](const Canvas* c) {
        Canvas* root = c->rootCanvas();
        bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay || !root->eventCamera();
        return std::pair<int, int>(overlay ? 1 : 0, c->sortingOrder());
    };
    // Stable, so canvases with equal keys keep their order from allCanvases.
    std::stable_sort(roots_.begin(), roots_.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    for (Canvas* root : roots_) {
        // A nested sorting root without a raycaster of its own is served by the one above it.
        GraphicRaycaster* raycaster = nullptr;
        // Stops at the nearest canvas above that has a raycaster; canvases without one are passed
        // over.
        for (Transform* t = root->transform()->parent(); t && !raycaster; t = t->parent())
            if (t->gameObject()->GetComponent<Canvas>())
                raycaster = t->gameObject()->GetComponent<GraphicRaycaster>();
        // Each sorting root starts with no clip and no group, so masks and group alphas above a
        // nested one do not reach it.
        Collect(root->transform(), root, raycaster, -1, -1);
    }
}

// Walks the tree in pre-order: a node's graphic is stored before its children's, so children draw
// over their parent. The raycaster and group are passed by value, so a change made here reaches
// this node and its subtree but not its siblings. A mask changes only childClip, which leaves the
// node's own graphic under the clip from above.
void UIRenderer::Collect(Transform* t, Canvas* root, GraphicRaycaster* raycaster, int clip, int group) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    bool drawn = true;
    int childClip = clip;
    for (Component* c : go->AllComponents()) {
        const Roles& role = RolesOf(c);
        if (auto* canvas = role.canvas ? static_cast<Canvas*>(c) : nullptr;
            canvas && canvas != root && canvas->isActiveAndEnabled() && canvas->overrideSorting())
            return;  // drawn as its own sorting root
        // Taken before the enabled test below: a disabled raycaster still claims its graphics, and
        // Raycast then skips them.
        if (role.raycaster && go->GetComponent<Canvas>()) raycaster = static_cast<GraphicRaycaster*>(c);
        if (!role.behaviour || !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
        if (role.group) {
            auto* g = static_cast<CanvasGroup*>(c);
            // The alpha is a placeholder until UpdateFrameState. A group that ignores its parents
            // gets -1 and so starts a new chain.
            groups_.push_back({g->ignoreParentGroups() ? -1 : group, g, 1.0f});
            group = int(groups_.size()) - 1;
        } else if (role.mask) {
            auto* m = static_cast<Mask*>(c);
            if (auto* rt = m->rectTransform()) {
                clips_.push_back({clip, rt, {}, {}, false});
                childClip = int(clips_.size()) - 1;
            }
            // A mask with a hidden graphic still gets an entry; it is not drawn but can still be
            // hit by Raycast.
            drawn = drawn && m->showMaskGraphic();
        } else if (role.rectMask) {
            auto* m2 = static_cast<RectMask2D*>(c);
            if (auto* rt = m2->rectTransform()) {
                // The parent is childClip, not clip, so a mask met earlier on the same object
                // still limits this one.
                clips_.push_back({childClip, rt, m2->padding(), {}, false});
                childClip = int(clips_.size()) - 1;
            }
        } else if (role.graphic && !graphic) {
            graphic = static_cast<Graphic*>(c);
        }
    }
    if (graphic)
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            entries_.push_back({graphic, rt, root, raycaster, graphic->maskable() ? clip : -1, group, drawn,
                                graphic->raycastTarget()});
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), root, raycaster, childClip, group);
}

void UIRenderer::UpdateFrameState() {
    for (auto& n : clips_) {
        const Canvas* canvas = nullptr;
        for (Transform* t = const_cast<RectTransform*>(n.rect); t && !canvas; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
        Camera* cam = canvas ? canvas->eventCamera() : nullptr;
        Rect local = n.rect->rect();
        // Positive padding moves the edges inwards, in the order left, bottom, right, top: 0 to
        // 100 with x = 10 and z = 20 becomes 10 to 80.
        local = Rect::MinMaxRect(local.xMin() + n.padding.x, local.yMin() + n.padding.y,
                                 local.xMax() - n.padding.z, local.yMax() - n.padding.w);
        const Matrix4x4& m = n.rect->localToWorldMatrix();
        Vector2 mn(1e30f, 1e30f), mx(-1e30f, -1e30f);
        Vector3 corners[4] = {{local.xMin(), local.yMin(), 0},
                              {local.xMin(), local.yMax(), 0},
                              {local.xMax(), local.yMax(), 0},
                              {local.xMax(), local.yMin(), 0}};
        // The clip is the upright box around the transformed corners, so a rotated rectangle clips
        // loosely: a square of side 100 turned by 45 degrees clips to a box about 141 wide.
        for (auto& c : corners) {
            Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, m.MultiplyPoint3x4(c));
            mn = Vector2::Min(mn, s);
            mx = Vector2::Max(mx, s);
        }
        Rect r = Rect::MinMaxRect(mn.x, mn.y, std::max(mn.x, mx.x), std::max(mn.y, mx.y));
        n.empty = r.width <= 0 || r.height <= 0;
        if (n.parent >= 0) {
            // The parent has a lower index, so its screen rectangle is already final for this
            // frame.
            const ClipNode& p = clips_[size_t(n.parent)];
            float x0 = std::max(r.xMin(), p.screen.xMin()), y0 = std::max(r.yMin(), p.screen.yMin());
            float x1 = std::min(r.xMax(), p.screen.xMax()), y1 = std::min(r.yMax(), p.screen.yMax());
            // Without overlap the limits cross: a parent spanning 0 to 50 and a child spanning 60
            // to 90 give x0 = 60 and x1 = 50. The node is marked empty, and the max below keeps
            // its width at 0 instead of -10.
            n.empty = n.empty || p.empty || x1 <= x0 || y1 <= y0;
            r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
        }
        n.screen = r;
    }
    for (auto& g : groups_)
        g.alpha = g.group->alpha() * (g.parent >= 0 ? groups_[size_t(g.parent)].alpha : 1.0f);
}

void UIRenderer::BuildDrawList(DrawList& out) {
    out.Clear();
    Refresh();
    UpdateFrameState();
    float screenH = float(Screen::height());
    std::vector<uint32_t> indices;
    Canvas* lastRoot = nullptr;
    Camera* cam = nullptr;
    for (const Entry& e : entries_) {
        if (!e.drawn) continue;
        // The entries of one sorting root are contiguous, so the camera is looked up once for each
        // root.
        if (e.sortingRoot != lastRoot) {
            lastRoot = e.sortingRoot;
            cam = lastRoot->eventCamera();
        }
        float alpha = e.group >= 0 ? groups_[size_t(e.group)].alpha : 1.0f;
        Graphic* g = e.graphic;
        Color tint = g->canvasRendererColor();
        alpha *= tint.a;
        // Tested before the mesh is asked for, so a fully transparent graphic costs no geometry.
        if (alpha <= 0.0f) continue;
        ClipRect clip;
        if (e.clip >= 0) {
            const ClipNode& n = clips_[size_t(e.clip)];
            if (n.empty) continue;
            clip.enabled = true;
            // Rounds outwards to whole pixels and flips y to run from the top. On a screen 100
            // high, x from 10.4 to 20.2 gives x = 10 and width 11; y from 30.5 to 60.2 gives y =
            // 39 and height 31.
            clip.x = int(std::floor(n.screen.xMin()));
            clip.y = int(std::floor(screenH - n.screen.yMax()));
            clip.width = int(std::ceil(n.screen.xMax())) - clip.x;
            clip.height = int(std::ceil(screenH - n.screen.yMin())) - clip.y;
        }
        const VertexHelper& mesh = g->GetMesh();
        if (mesh.indices().empty()) continue;
        const Matrix4x4& m = e.rect->localToWorldMatrix();
        // A graphic that lands wholly off the screen, or outside its clip, costs nothing more.
        if (!OnScreen(mesh, m, cam, e.clip >= 0 ? &clips_[size_t(e.clip)].screen : nullptr)) continue;
        const Material& mat = g->material();
        const ITexture* texture = g->mainTexture();
        Rect uvRect(0, 0, 1, 1);
        const ITexture* overlay = nullptr;
        float overlayAlpha = 0.0f;
        if (mat.shader) {
            MaterialShader::Binding binding;
            // A shader can replace the texture and the part of it that is used, or add an overlay;
            // when Bind returns false, the graphic is left out of the list.
            if (!mat.shader->Bind(mat, mesh, texture, binding)) continue;
            texture = binding.texture;
            uvRect = binding.uvRect;
            overlay = binding.overlay;
            overlayAlpha = Mathf::Clamp01(binding.overlayAlpha);
        }
        Color mul(tint.r, tint.g, tint.b, alpha);
        if (mat.effect == MaterialEffect::Tint) mul = mul * mat.tint;
        if (mat.effect == MaterialEffect::Fade) mul.a *= Mathf::Clamp01(mat.amount);
        bool grey = mat.effect == MaterialEffect::Grey;
        float greyAmount = Mathf::Clamp01(mat.EffectAmount());
        const auto& verts = mesh.vertices();
        // Appends the whole mesh once with the given texture. An overlay repeats it with the same
        // clip, blend mode and material, so the second copy lies exactly over the first, its alpha
        // scaled by the overlay's own.
        auto emit = [&](const ITexture* drawn, float opacity) {
            uint32_t base = 0;
            DrawVertex* dst = out.AppendVertices(verts.size(), base);
            for (size_t i = 0; i < verts.size(); ++i) {
                const UIVertex& v = verts[i];
                Vector3 w = m.MultiplyPoint3x4(v.position);
                Vector2 s = cam ? RectTransformUtility::WorldToScreenPoint(cam, w) : Vector2(w.x, w.y);
                Color c = Color(v.color) * mul;
                if (grey) {
                    // Moves each channel towards the grey value of the already tinted colour: an
                    // amount of 0 leaves it as it is, 1 makes it fully grey. Alpha is untouched.
                    float l = c.grayscale();
                    c = Color(c.r + (l - c.r) * greyAmount, c.g + (l - c.g) * greyAmount,
                              c.b + (l - c.b) * greyAmount, c.a);
                }
                c.a *= opacity;
                dst[i].position = {s.x, screenH - s.y};
                dst[i].color = Color32(c);
                // Maps the mesh's uv into uvRect, then flips v to match the flipped y. With
                // uvRect.y = 0.25 and height 0.5, v = 1 gives 1 - 0.75 = 0.25.
                dst[i].uv = {uvRect.x + v.uv0.x * uvRect.width, 1.0f - (uvRect.y + v.uv0.y * uvRect.height)};
            }
            out.AppendIndices(mesh.indices().data(), mesh.indices().size(), base, drawn, clip, g->blendMode(),
                              mat);
        };
        emit(texture, 1.0f);
        if (overlay && overlayAlpha > 0.0f) emit(overlay, overlayAlpha);
    }
}

// Returns the graphics from back to front, including those that BuildDrawList would skip as
// hidden, transparent or off the screen.
std::vector<Graphic*> UIRenderer::GraphicsInOrder() {
    Refresh();
    std::vector<Graphic*> out;
    for (auto& e : entries_) out.push_back(e.graphic);
    return out;
}

// Appends the hits under a screen point with the topmost first, by walking the draw order
// backwards. It needs Refresh but not UpdateFrameState, since it reads neither the clip rectangles
// nor the group alphas computed there.
void UIRenderer::Raycast(Vector2 sp, std::vector<RaycastResult>& out) {
    Refresh();
    Canvas* lastRoot = nullptr;
    Camera* cam = nullptr;
    Vector3 world(sp.x, sp.y, 0);
    size_t first = out.size();
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        if (!e.raycastTarget) continue;
        // The walk runs towards lower indices, so this fetches the rect needed eight entries
        // later; it is only a hint to the processor and has no effect on the result.
        if (i >= 8) __builtin_prefetch(entries_[i - 8].rect);
        if (e.sortingRoot != lastRoot) {
            lastRoot = e.sortingRoot;
            cam = lastRoot->eventCamera();
            // Without a camera, screen and world coordinates coincide.
            world = cam ? cam->ScreenToWorldPoint({sp.x, sp.y, 0}) : Vector3(sp.x, sp.y, 0);
        }
        // Quick test in the graphic's plane before the exact one.
        const Matrix4x4& m = e.rect->localToWorldMatrix();
        // Inverts the x and y part of the matrix to bring the point into local space. With a scale
        // of 2 and a translation of 10, world x = 30 gives dx = 20 and det = 4, so lx = 2 * 20 / 4
        // = 10.
        float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
        float det = a * d - b * c;
        // A graphic scaled to nothing or seen edge-on has no inverse and cannot be hit.
        if (std::fabs(det) < 1e-12f) continue;
        float dx = world.x - m(0, 3), dy = world.y - m(1, 3);
        float lx = (d * dx - b * dy) / det, ly = (a * dy - c * dx) / det;
        Rect r = e.rect->rect();
        Graphic* g = e.graphic;
        Vector4 pad = g->raycastPadding();
        const float slack = 0.5f;  // the exact test below decides the edges
        // Positive padding shrinks the target, and the slack keeps rounding from dropping a hit on
        // the edge: with xMin = 0 and pad.x = 10, points from lx = 9.5 pass on to the exact test.
        if (lx < r.xMin() + pad.x - slack || lx > r.xMax() - pad.z + slack || ly < r.yMin() + pad.y - slack ||
            ly > r.yMax() - pad.w + slack)
            continue;
        if (GraphicRaycaster* rc = e.raycaster) {
            if (!rc->isActiveAndEnabled()) continue;
            // A dot product of zero or less means the graphic is edge-on or turned away. Graphics
            // without a raycaster skip this test and the enabled one.
            if (rc->ignoreReversedGraphics() && Vector3::Dot(e.rect->forward(), Vector3::forward()) <= 0)
                continue;
        }
        if (!g->Raycast(sp, cam)) continue;
        RaycastResult res;
        res.gameObject = g->gameObject();
        res.graphic = g;
        res.camera = cam;
        // The position in draw order, so a larger depth lies nearer the top.
        res.depth = int(i);
        res.sortingOrder = e.sortingRoot->sortingOrder();
        res.screenPosition = sp;
        Vector3 wp;
        // When the point cannot be placed on the graphic's plane, the hit is still reported, with
        // its position and distance left at their defaults.
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), sp, cam, wp)) {
            res.worldPosition = wp;
            res.distance = cam ? wp.z - cam->transform()->position().z : 0.0f;
        }
        // Counts from this call's first hit: if out already held three results, the next one still
        // gets index 0.
        res.index = int(out.size() - first);
        out.push_back(res);
    }
}

}  // namespace engine
