/*
 * Holds the state a drawn UI element shares: a cached mesh, a renderer colour that can fade, and
 * the hit test. Changes to colour or dimensions only set verticesDirty_, and the next GetMesh call
 * rebuilds the mesh, so several changes cost one rebuild. Fades store their start, end and clock
 * and are evaluated when read, so no per-frame update is needed. Changes to raycast, masking,
 * parent or enabled state bump the RectTransform generation.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() {
    RectTransform::BumpGeneration();
}

void Graphic::SetColor(Color c) {
    // An unchanged colour keeps the cached mesh.
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool v) {
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    RectTransform::BumpGeneration();
}

void Graphic::SetMaskable(bool v) {
    maskable_ = v;
    RectTransform::BumpGeneration();
}

void Graphic::SetMaterial(const Material& m) {
    material_ = m;
}
void Graphic::SetBlendMode(BlendMode b) {
    blend_ = b;
}

Color Graphic::canvasRendererColor() const {
    if (fadeDuration_ <= 0.0f) return rendererColor_;
    double now = fadeUnscaled_ ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    // A 0.5 second fade begun at time 10.0 gives t = 0.5 at 10.25, halfway between the two
    // colours.
    float t = static_cast<float>((now - fadeStart_) / fadeDuration_);
    return Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Graphic::SetCanvasRendererColor(Color c) {
    rendererColor_ = c;
    // Zero duration cancels a running fade, which would otherwise hide the new colour.
    fadeDuration_ = 0.0f;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starts from the colour shown now, so interrupting a fade causes no jump. Without useAlpha,
    // the alpha of this moment is kept.
    Color from = canvasRendererColor();
    if (!useAlpha) target.a = from.a;
    if (duration <= 0.0f) {
        SetCanvasRendererColor(target);
        return;
    }
    fadeFrom_ = from;
    fadeTo_ = target;
    rendererColor_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    fadeDuration_ = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // There is one fade for all channels, so a running colour fade stops at its current red, green
    // and blue while alpha moves on.
    Color c = canvasRendererColor();
    c.a = alpha;
    CrossFadeColor(c, duration, ignoreTimeScale, true);
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    // Starts at this object and skips disabled canvases, so a canvas further up can be the answer.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
}
void Graphic::SetMaterialDirty() {}
void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

const VertexHelper& Graphic::GetMesh() {
    if (!verticesDirty_) return mesh_;
    // Cleared before building, so a change marked during the build leads to another rebuild, and a
    // build that throws is not repeated until something marks the mesh dirty again.
    verticesDirty_ = false;
    ++meshRebuilds_;
    mesh_.Clear();
    try {
        // Modifiers run after the base mesh exists, in component order, each seeing the result of
        // the one before.
        OnPopulateMesh(mesh_);
        for (Component* c : gameObject()->AllComponents()) {
            auto* mod = dynamic_cast<IMeshModifier*>(c);
            if (!mod) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
            mod->ModifyMesh(mesh_);
        }
    } catch (...) {
        Debug::LogException(std::current_exception(), "building the mesh of " + name());
        mesh_.Clear();
    }
    // A bad index from a custom mesh would read past the vertices when drawn.
    uint32_t count = static_cast<uint32_t>(mesh_.vertices().size());
    // With 4 vertices, indices 0 to 3 are accepted and 4 discards the whole mesh. The loop must
    // stop there, since clearing the mesh changes the list it walks.
    for (uint32_t idx : mesh_.indices())
        if (idx >= count) {
            Debug::LogError("mesh of " + name() + " has an index past its vertices; not drawn");
            mesh_.Clear();
            break;
        }
    // Three indices make a triangle, so a leftover is cut: 8 indices become 6.
    if (mesh_.indices().size() % 3 != 0) mesh_.indices().resize(mesh_.indices().size() / 3 * 3);
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    vh.AddRect(r.min(), r.max(), {0, 0}, {1, 1}, Color32(color_));
}

bool Graphic::Raycast(Vector2 sp, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // The rectangle test comes first, so the filters below only see points inside the padded area.
    if (!RectTransformUtility::RectangleContainsScreenPoint(rt, sp, eventCamera, raycastPadding_))
        return false;
    if (hitFilter_ && !hitFilter_(sp, eventCamera)) return false;
    if (!IsRaycastLocationValid(sp, eventCamera)) return false;
    // Filters on this object and its parents, up to a canvas that overrides sorting.
    bool ignoreGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        bool stopAfter = false;
        for (Component* c : go->AllComponents()) {
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            // Only ends the climb after this object; its remaining components are still asked.
            if (auto* canvasHere = dynamic_cast<Canvas*>(c); canvasHere && canvasHere->overrideSorting())
                stopAfter = true;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            auto* group = dynamic_cast<CanvasGroup*>(c);
            // Once a group ignores its parents, further groups are skipped, but other kinds of
            // filter higher up can still veto.
            if (group && ignoreGroups) continue;
            if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
            if (group && group->ignoreParentGroups()) ignoreGroups = true;
        }
        if (stopAfter) break;
    }
    return true;
}

void Graphic::OnEnable() {
    RectTransform::BumpGeneration();
    SetAllDirty();
}

void Graphic::OnDisable() {
    RectTransform::BumpGeneration();
    // The mesh is left alone here, as OnEnable marks it dirty anyway.
    SetLayoutDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
    RectTransform::BumpGeneration();
    SetAllDirty();
}

void Graphic::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    Color c = color_;
    v.Field("color", c);
    // Goes through the setter so that a changed colour marks the mesh dirty and subclass overrides
    // run.
    SetColor(c);
    v.Field("raycastTarget", raycastTarget_);
    v.Field("raycastPadding", raycastPadding_);
    v.Field("maskable", maskable_);
    v.Field("materialEffect", material_.effect);
    v.Field("materialTint", material_.tint);
    v.Field("materialAmount", material_.amount);
    // The raycast and maskable fields were written directly above, bypassing the setters that
    // would have done this.
    RectTransform::BumpGeneration();
}

}  // namespace engine
