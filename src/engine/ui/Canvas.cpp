/*
 * Keeps a registry of enabled canvases and fits the root ones to the screen or to their camera's
 * pixel rectangle. Setters store a value, then bump the RectTransform generation, refit, or both.
 * ForceUpdateCanvases repeats the fit for the roots, running an enabled CanvasScaler first so that
 * the fit uses the current factor. Nesting is not stored: it is worked out from the enabled
 * ancestors on each query.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it is ready whatever the order of static
// initialisation. It holds raw pointers, which OnDisable must remove.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Registry();
}

void Canvas::SetRenderMode(RenderMode m) {
    renderMode_ = m;
    RectTransform::BumpGeneration();
    UpdateRootRect();
}
void Canvas::SetWorldCamera(Camera* c) {
    worldCamera_ = c;
    RectTransform::BumpGeneration();
    UpdateRootRect();
}
void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    UpdateRootRect();
}
void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    RectTransform::BumpGeneration();
}
void Canvas::SetOverrideSorting(bool v) {
    overrideSorting_ = v;
    RectTransform::BumpGeneration();
}
void Canvas::SetScaleFactor(float f) {
    f = f > 0.0001f ? f : 0.0001f;
    // CanvasScaler::Handle calls this on every update, so an unchanged factor returns before the
    // refit.
    if (f == scaleFactor_) return;
    scaleFactor_ = f;
    UpdateRootRect();
}

Canvas* Canvas::parentCanvas() const {
    // Disabled canvases are passed over, so a canvas below one attaches to the next enabled
    // ancestor, or counts as a root if there is none.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
    // A root canvas is also a sorting root, so this walk ends before parentCanvas() can return
    // null.
    const Canvas* c = this;
    while (!c->isSortingRoot()) c = c->parentCanvas();
    return c->sortingOrder_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera_.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::UpdateRootRect() {
    if (!isActiveAndEnabled() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor_;
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    Vector2 size{float(Screen::width()), float(Screen::height())};
    Vector3 position(size.x * 0.5f, size.y * 0.5f, 0.0f);
    float worldScale = s;
    if (cam) {
        Rect pr = cam->pixelRect();
        size = pr.size();
        // The z passed here is a distance from the camera, which puts the canvas planeDistance_ in
        // front of it.
        position = cam->ScreenToWorldPoint({pr.center().x, pr.center().y, planeDistance_});
        worldScale = s * cam->worldUnitsPerPixel();
    }
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // Size times scale gives the pixels back: 1080 pixels at factor 2 become 540 units scaled by
    // 2.
    rt->SetSizeDelta(size / s);
    Vector3 scale(worldScale, worldScale, worldScale);
    Transform* parent = rt->parent();
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // The local scale is relative to the parent, so the parent's scale is divided out: a wanted 2
    // under a parent of 4 is 0.5. An axis where the parent is zero takes the wanted scale
    // undivided.
    Vector3 local(parentScale.x ? scale.x / parentScale.x : scale.x,
                  parentScale.y ? scale.y / parentScale.y : scale.y,
                  parentScale.z ? scale.z / parentScale.z : scale.z);
    if (!(rt->localScale() == local)) rt->SetLocalScale(local);
    // Bumps only when the canvas moved, so a steady canvas does not raise the generation on each
    // update.
    if (!(rt->position() == position)) {
        rt->SetPosition(position);
        RectTransform::BumpGeneration();
    }
}

void Canvas::ForceUpdateCanvases() {
    // Walks a copy, so a canvas enabled or disabled on the way cannot invalidate the loop. Each
    // Ref is tested again after the scaler has run.
    std::vector<Ref<Canvas>> list(Registry().begin(), Registry().end());
    for (auto& ref : list) {
        Canvas* c = ref.get();
        if (!c || !c->isRootCanvas()) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Handle();
        if (ref) c->UpdateRootRect();
    }
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    RectTransform::BumpGeneration();
    UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    RectTransform::BumpGeneration();
}

// A new parent can turn a root into a nested canvas or back, and changes the scale to divide out.
void Canvas::OnTransformParentChanged() {
    RectTransform::BumpGeneration();
    UpdateRootRect();
}

void Canvas::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("renderMode", renderMode_);
    v.Field("planeDistance", planeDistance_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("overrideSorting", overrideSorting_);
    v.Field("worldCamera", worldCamera_);
    // The visitor gets the fields themselves, not the setters, so the bump they would do happens
    // here.
    RectTransform::BumpGeneration();
}

}  // namespace engine
