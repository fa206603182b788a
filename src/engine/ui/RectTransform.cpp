/*
 * Turns anchors, pivot, sizeDelta and anchored position into a rectangle and a local position, and
 * keeps both current. The first layout is lazy: until EnsureLayout runs, x and y of localPosition_
 * hold the anchored position; afterwards they hold the real local position, and the anchored one
 * is derived by subtracting anchorReference_. Setters therefore call EnsureLayout, write their
 * field and call Relayout. Relayout carries a changed rectangle down to the children, then tells
 * the object's behaviours and LayoutRebuilder if the size changed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

uint64_t RectTransform::s_generation = 1;

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
}  // namespace

// On one axis, take a parent from -100 to 100, anchors 0 and 1, pivot 0.5, sizeDelta -20 and
// anchored position 5. The size is 200 - 20 = 180, the reference -100 + 0.5 * 200 = 0, the local
// position 5, and the rectangle runs from -90 to 90.
RectTransform::Placement RectTransform::ComputePlacement(const Rect& parentRect, Vector2 anchorMin,
                                                         Vector2 anchorMax, Vector2 pivot,
                                                         Vector2 anchoredPosition, Vector2 sizeDelta) {
    Vector2 parentSize = parentRect.size();
    Vector2 size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    Vector2 anchorAtPivot = anchorMin + Mul(anchorMax - anchorMin, pivot);
    Placement p;
    p.anchorReference = parentRect.position() + Mul(anchorAtPivot, parentSize);
    p.localPosition = p.anchorReference + anchoredPosition;
    // The rectangle is measured from the pivot, which is the origin of local space.
    p.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return p;
}

RectTransform::RectTransform() = default;

void RectTransform::EnsureLayout() const {
    if (laidOut_) return;
    auto* self = const_cast<RectTransform*>(this);
    const auto* parentRt = dynamic_cast<const RectTransform*>(parent());
    Rect parentRect = parentRt ? parentRt->rect() : Rect();
    // Read these as the anchored position; once laidOut_ is set the same fields mean something
    // else, so this conversion must happen only once.
    Vector2 pending(localPosition_.x, localPosition_.y);
    Placement p = ComputePlacement(parentRect, anchorMin_, anchorMax_, pivot_, pending, sizeDelta_);
    rect_ = p.rect;
    anchorReference_ = p.anchorReference;
    laidOut_ = true;
    self->localPosition_.x = p.localPosition.x;
    self->localPosition_.y = p.localPosition.y;
    self->MarkMatrixDirty();
}

Vector3 RectTransform::EffectiveLocalPosition() const {
    EnsureLayout();
    return localPosition_;
}

// Recomputes the placement after a change here or in the parent's rectangle.
void RectTransform::Relayout() {
    if (!laidOut_) {
        EnsureLayout();
        return;
    }
    const auto* parentRt = dynamic_cast<const RectTransform*>(parent());
    Rect parentRect = parentRt ? parentRt->rect() : Rect();
    // Relative to the old reference, so the anchored position survives the change: local 60 with
    // reference 50 is 10, and a new reference of 80 gives local 90.
    Vector2 anchored = Vector2(localPosition_.x, localPosition_.y) - anchorReference_;
    Placement p = ComputePlacement(parentRect, anchorMin_, anchorMax_, pivot_, anchored, sizeDelta_);
    Rect old = rect_;
    bool moved = !Same(p.anchorReference, anchorReference_);
    rect_ = p.rect;
    anchorReference_ = p.anchorReference;
    if (moved) {
        localPosition_.x = p.localPosition.x;
        localPosition_.y = p.localPosition.y;
        MarkMatrixDirty();
    }
    // Children depend on this object only through its rectangle, so an unchanged one ends the work
    // here.
    if (old == rect_) return;
    bool resized = old.width != rect_.width || old.height != rect_.height;
    // A new pivot moves the rectangle about it without resizing it: meshes built in the old
    // rectangle would draw where it was.
    if (!resized)
        for (Graphic* g : gameObject()->GetComponents<Graphic>()) g->SetVerticesDirty();
    // Children not laid out yet are skipped; they read the new rectangle at their first
    // EnsureLayout. The others finish before the callbacks below run.
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i)); child && child->laidOut_)
            child->Relayout();
    if (resized) {
        // A handler may destroy this object, so go is tested before each call and again before
        // `this` is handed on.
        Ref<GameObject> go(gameObject());
        for (Behaviour* b : gameObject()->GetComponents<Behaviour>()) {
            Ref<Behaviour> alive(b);
            if (!go || !alive || !b->isActiveAndEnabled()) continue;
            try {
                b->OnRectTransformDimensionsChange();
            } catch (...) {
                Debug::LogException(std::current_exception(), "OnRectTransformDimensionsChange");
            }
        }
        if (go) LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}

void RectTransform::AfterOwnChange() {
    EnsureLayout();
    Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Laying out first gives Relayout an old rectangle to compare with; otherwise it would only do
    // the first layout and report no resize.
    EnsureLayout();
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    EnsureLayout();
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
    EnsureLayout();
    if (Same(v, pivot_)) return;
    pivot_ = v;
    Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureLayout();
    return Vector2(localPosition_.x, localPosition_.y) - anchorReference_;
}

// The size does not depend on the position, so only the matrix is marked and no Relayout is
// needed.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    EnsureLayout();
    Vector2 lp = anchorReference_ + v;
    if (lp.x == localPosition_.x && lp.y == localPosition_.y) return;
    localPosition_.x = lp.x;
    localPosition_.y = lp.y;
    MarkMatrixDirty();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition_.z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    if (localPosition_.z != v.z) {
        localPosition_.z = v.z;
        MarkMatrixDirty();
    }
}

void RectTransform::SetSizeDelta(Vector2 v) {
    EnsureLayout();
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Relayout();
}

// Distance of the lower left corner from the lower anchor. Anchored position 10, sizeDelta 100 and
// pivot 0.5 give -40 here and 60 for offsetMax.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves one corner and keeps the opposite one. From -40 to -20 the offset is 20, sizeDelta goes
// from 100 to 80 and the position from 10 to 20, so offsetMax stays 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 size = sizeDelta_ - offset;
    Vector2 pos = anchoredPosition() + Mul(offset, Vector2::one() - pivot_);
    sizeDelta_ = size;
    AfterOwnChange();
    SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 size = sizeDelta_ + offset;
    // Worked out from the old values before sizeDelta_ is written. Relayout keeps the old anchored
    // position, so the new one has to be set after it.
    Vector2 pos = anchoredPosition() + Mul(offset, pivot_);
    sizeDelta_ = size;
    AfterOwnChange();
    SetAnchoredPosition(pos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureLayout();
    int i = static_cast<int>(axis);
    const auto* parentRt = dynamic_cast<const RectTransform*>(parent());
    Vector2 parentSize = parentRt ? parentRt->rect().size() : Vector2();
    Vector2 sd = sizeDelta_;
    // Takes away the share the anchors already provide: size 150 in a parent of 200 with anchors 0
    // and 1 needs -50.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    EnsureLayout();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromMax = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    amin[axis] = anchor;
    amax[axis] = anchor;
    sd[axis] = size;
    Vector2 pos = anchoredPosition();
    // The position is that of the pivot, seen from the chosen edge. Inset 10, size 40 and pivot
    // 0.5 give 30 from the left and -30 from the right.
    pos[axis] = fromMax ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    // The three fields are written together so that a single Relayout sees the final state and
    // behaviours never hear of a half-made change.
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    Relayout();
    SetAnchoredPosition(pos);
}

// The order is lower left, upper left, upper right, lower right.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

void RectTransform::MarkLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnParentChangedInternal() {
    if (laidOut_) {
        // The world placement is kept by the base; recompute the anchors' reference in the new parent.
        const auto* parentRt = dynamic_cast<const RectTransform*>(parent());
        Rect parentRect = parentRt ? parentRt->rect() : Rect();
        Placement p = ComputePlacement(parentRect, anchorMin_, anchorMax_, pivot_, Vector2(), sizeDelta_);
        // Updated before Relayout, which then finds the reference unmoved and leaves the local
        // position alone. The anchored position takes up the difference: local 60 with a new
        // reference of 20 becomes 40.
        anchorReference_ = p.anchorReference;
        Relayout();
    }
    ++s_generation;
}

void RectTransform::OnChildrenChangedInternal() {
    ++s_generation;
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::VisitFields(FieldVisitor& v) {
    Transform::VisitFields(v);
    // The visitor works on copies, since the anchored position is not stored and the rest must
    // take effect together.
    Vector2 amin = anchorMin_, amax = anchorMax_, piv = pivot_, sd = sizeDelta_, pos = anchoredPosition();
    Vector3 scale = localScale_;
    Vector3 euler = localEulerAngles();
    v.Field("anchorMin", amin);
    v.Field("anchorMax", amax);
    v.Field("pivot", piv);
    v.Field("sizeDelta", sd);
    v.Field("anchoredPosition", pos);
    v.Field("localScale", scale);
    v.Field("localEulerAngles", euler);
    anchorMin_ = amin;
    anchorMax_ = amax;
    pivot_ = piv;
    sizeDelta_ = sd;
    Relayout();
    // Comes after Relayout because the position counts from the reference the new anchors give.
    SetAnchoredPosition(pos);
    // Scale and rotation are set only when they differ, so a visit that changes nothing leaves
    // them untouched.
    if (!(scale == localScale_)) SetLocalScale(scale);
    if (!(euler == localEulerAngles())) SetLocalEulerAngles(euler);
}

}  // namespace engine
