/*
 * Drives a darkening graphic whose hole is measured from a target element each time the mesh is
 * rebuilt. The DoShow variants, DoHide and ResetUI change the colours, the target's size and
 * CanClickUnCover, then ask for a rebuild where the hole may have changed. The mesh code turns the
 * target's corners into stored bounds, while the hit test asks the target directly. Colour fades,
 * the closing hole and the finger run as separate tweens kept in members, so a new animation has
 * to kill the earlier one that writes the same value.
 */
#include "gameui/guides/GuideMask.h"

#include <algorithm>
#include <limits>

#include "engine/assets/FieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compares the squared length, so a vector shorter than 0.00001 counts as zero. It decides both
// whether there is a hole and whether a finger offset was given.
bool IsZero(Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}

const Color kBlackClear{0, 0, 0, 0};
const Color kWhite{1, 1, 1, 1};

}  // namespace

// ---- Mesh and hit test -----------------------------------------------------------------------

void GuideMask::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::RectTransform* self = rectTransform();
    // The bounds are measured again only while the target exists. Once it is gone the last stored
    // corners still shape the hole.
    if (engine::RectTransform* target = _target.get(); target && self) {
        // The target's corners in this graphic's space: centre ± extents.
        Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0};
        // Starting from the opposite extremes lets the first corner replace both x and y. The z
        // range starts at 0 and so keeps 0 inside it.
        Vector3 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), 0};
        for (const Vector3& world : target->GetWorldCorners()) {
            // Going through world space makes the result independent of the target's parent and
            // scale. A rotated target gives the upright box around its corners.
            const Vector3 p = self->InverseTransformPoint(world);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        const Vector3 centre = (lo + hi) * 0.5f, extents = (hi - lo) * 0.5f;
        // Corners from (-50, -20) to (150, 60) give centre (50, 20) and extents (100, 40), hence
        // the same two corners again.
        _targetBoundsMin = centre - extents;
        _targetBoundsMax = centre + extents;
    }
    // Both corners have to be zero for the plain rectangle. A target of no size that stands
    // elsewhere still takes the path below, with a hole of no area.
    if (IsZero(_targetBoundsMin) && IsZero(_targetBoundsMax)) {
        vh.Clear();
        engine::Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    const engine::Rect r = self ? self->rect() : engine::Rect{};
    const Vector2 pivot = self ? self->pivot() : Vector2{0.5f, 0.5f};
    const float w = r.width, h = r.height;
    const engine::Color32 c(color());
    const Vector3 mn = _targetBoundsMin, mx = _targetBoundsMax;
    // Vertices 0 to 3 are the outer corners clockwise from the top left, and 4 to 7 are the hole's
    // in the same order. The pivot is the local origin: at pivot (0.5, 0.5) and size 200 by 100,
    // vertex 0 is (-100, 50) and vertex 2 is (100, -50).
    const Vector3 corners[8] = {
        {-pivot.x * w, (1 - pivot.y) * h, 0}, {(1 - pivot.x) * w, (1 - pivot.y) * h, 0},
        {(1 - pivot.x) * w, -pivot.y * h, 0}, {-pivot.x * w, -pivot.y * h, 0},
        {mn.x, mx.y, 0},                      {mx.x, mx.y, 0},
        {mx.x, mn.y, 0},                      {mn.x, mn.y, 0},
    };
    for (const Vector3& p : corners) vh.AddVert(p, c, {0, 0});
    // Each pair of triangles fills one band: top, right, bottom, left. No triangle joins 4, 5, 6
    // and 7 alone, which is what leaves the hole clear. The indices depend on the vertex order
    // above.
    vh.AddTriangle(4, 0, 1);
    vh.AddTriangle(4, 1, 5);
    vh.AddTriangle(5, 1, 2);
    vh.AddTriangle(5, 2, 6);
    vh.AddTriangle(6, 2, 3);
    vh.AddTriangle(6, 3, 7);
    vh.AddTriangle(7, 3, 0);
    vh.AddTriangle(7, 0, 4);
}

// True means that the mask takes the touch, false lets it through to what lies beneath. Without a
// target there is no hole to tap through, so the mask takes it everywhere.
bool GuideMask::IsRaycastLocationValid(Vector2 screenPoint, const engine::Camera* eventCamera) const {
    if (CanClickUnCover) return true;
    const engine::RectTransform* target = _target.get();
    return !target || !engine::RectTransformUtility::RectangleContainsScreenPoint(target, screenPoint, eventCamera);
}

// ---- Colours ---------------------------------------------------------------------------------

void GuideMask::Colour(Color c) {
    // The fades go first, or a running one would overwrite the new colour at its next step.
    _darkFade.Kill();
    _companionFade.Kill();
    SetColor(c);
    if (engine::Graphic* g = targetGraphic.get()) g->SetColor(c);
}

// Fades from whatever colour the graphic has when the tween starts. The graphic is held by a Ref
// checked at each step, so it may be null or be destroyed midway: the tween then changes nothing
// but still fills its time in a sequence.
engine::Tweener GuideMask::FadeTo(engine::Graphic* graphic, Color c, float seconds) {
    engine::Ref<engine::Graphic> ref(graphic);
    return engine::Tween::To([ref] { return ref ? ref->color() : Color{}; },
                             [ref](Color v) {
                                 if (ref) ref->SetColor(v);
                             },
                             c, seconds)
        .SetLink(gameObject());
}

// ---- Showing and hiding ----------------------------------------------------------------------

void GuideMask::DoShow(bool raycast, bool showDark) {
    // Starts from clear black, whatever the mask showed before. Without showDark it stays that way
    // and just the hole and the touch rule are set up.
    HideContinueTip();
    Colour(kBlackClear);
    engine::RectTransform* target = _target.get();
    // This is the size the hole ends at. It must be read before the target itself is enlarged
    // below, because the target's sizeDelta is what the tween animates: with a mask of 1000 by
    // 2000 and a target of 120 by 80, the target jumps to the first size and returns to the
    // second.
    const Vector2 e = target ? target->sizeDelta() : Vector2{0, 0};
    // With no target, or one whose sizeDelta is zero, there is nothing to shrink to, so the
    // caller's touch rule applies at once.
    if (e.x == 0 && e.y == 0) {
        CanClickUnCover = raycast;
    } else {
        // Every touch is caught while the hole closes in.
        CanClickUnCover = true;
        if (engine::RectTransform* self = rectTransform()) target->SetSizeDelta(self->sizeDelta());
        targetSeq.Kill();
        engine::Ref<GuideMask> me(this);
        engine::Ref<engine::RectTransform> t(target);
        targetSeq = engine::Tween::Sequence()
                        .Append(engine::Tween::To([t] { return t ? t->sizeDelta() : Vector2{}; },
                                                  [t, me](Vector2 v) {
                                                      if (t) t->SetSizeDelta(v);
                                                      // Each step marks the mask dirty so that
                                                      // OnPopulateMesh measures the target's new size.
                                                      if (me) me->SetVerticesDirty();
                                                  },
                                                  e, kHoleSeconds)
                                    .SetEase(engine::Ease::OutSine))
                        .AppendCallback([me, raycast] {
                            // The caller's choice takes effect once the hole has its final size.
                            if (me) me->CanClickUnCover = raycast;
                        })
                        .SetLink(gameObject());
    }
    if (showDark) {
        // The delay of 0.6 s and the fade of 0.2 s add up to the hole's 0.8 s, so the full dark
        // arrives together with the final hole.
        _darkFade = FadeTo(this, TargetColor, kDarkSeconds).SetDelay(kDarkDelay);
        if (engine::Graphic* g = targetGraphic.get()) _companionFade = FadeTo(g, TargetColor, kDarkSeconds).SetDelay(kDarkDelay);
    }
    SetVerticesDirty();
    gameObject()->SetActive(true);
}

// Shows the mask without touching the target's size. The fade starts at once from the current
// colour, and without showDark the colours and their fades are left as they are.
void GuideMask::DoShow(bool raycast, bool showDark, Color c, float during) {
    HideContinueTip();
    CanClickUnCover = raycast;
    gameObject()->SetActive(true);
    if (showDark) {
        _darkFade.Kill();
        _companionFade.Kill();
        _darkFade = FadeTo(this, c, during);
        if (engine::Graphic* g = targetGraphic.get()) _companionFade = FadeTo(g, c, during);
    }
    SetVerticesDirty();
}

void GuideMask::DoShowImmde() {
    HideContinueTip();
    // The shrink is stopped before CanClickUnCover is set, so that its closing callback cannot
    // change the flag afterwards.
    targetSeq.Kill();
    targetSeq = nullptr;
    CanClickUnCover = false;
    SetVerticesDirty();
    gameObject()->SetActive(true);
}

void GuideMask::DoHide(float during, bool Close) {
    // The listeners go before the fade starts, so a press during the fade-out no longer runs their
    // actions.
    ClearBtnListener();
    _darkFade.Kill();
    _companionFade.Kill();
    engine::Ref<GuideMask> me(this);
    // The object is switched off at the end of the fade, since doing it earlier would cut the fade
    // from view. Without Close it stays active in OriginalColor.
    _darkFade = FadeTo(this, OriginalColor, during).OnComplete([me, Close] {
        if (me && Close) me->gameObject()->SetActive(false);
    });
    if (engine::Graphic* g = targetGraphic.get()) _companionFade = FadeTo(g, OriginalColor, during);
    HideContinueTip();
    HideFinger();
}

// Returns to the resting look but leaves the object active. The target is set to size zero as
// well, so a DoShow straight afterwards skips the closing hole unless the target is given a size
// or replaced.
void GuideMask::ResetUI() {
    gameObject()->SetActive(true);
    Colour(OriginalColor);
    if (engine::RectTransform* target = _target.get()) target->SetSizeDelta({0, 0});
    HideContinueTip();
    ClearBtnListener();
    HideFinger();
    SetVerticesDirty();
}

// The tip is shown and hidden through its colour alone; its object is not switched on here. The
// position is local to the tip's parent.
void GuideMask::ShowContinueTip(Vector3 pos) {
    engine::Text* tip = mClickToContinue.get();
    if (!tip) return;
    tip->transform()->SetLocalPosition(pos);
    tip->SetColor(TipTextColor);
}

void GuideMask::HideContinueTip() {
    if (engine::Text* tip = mClickToContinue.get()) tip->SetColor(TipOriginalTextColor);
}

// ---- The finger ------------------------------------------------------------------------------

void GuideMask::FingerColour(Color c) {
    if (engine::SkeletonGraphic* f = mFinger.get()) f->SetColor(c);
}

engine::Tweener GuideMask::FingerFade(Color c, float seconds) {
    return FadeTo(mFinger.get(), c, seconds);
}

void GuideMask::FingerLoop(const char* animation) {
    engine::SkeletonGraphic* f = mFinger.get();
    // The animation state is asked for only when the finger has skeleton data to play.
    if (f && f->skeletonData()) f->AnimationState().SetAnimation(0, animation, true);
}

void GuideMask::ShowFinger(bool isDrag, Vector3 startPos, Vector3 endPos, Vector3 offset, engine::Quaternion rotate) {
    mFingerSeq.Kill();
    mFingerSeq = nullptr;
    engine::SkeletonGraphic* f = mFinger.get();
    if (!f) return;
    // A zero offset means the default one, so a caller cannot ask for no offset by passing zero.
    const Vector3 o = IsZero(offset) ? fingerOffset : offset;
    engine::Transform* t = f->transform();
    Vector3 end = endPos;
    // A finger left of the centre points from the left; else it is mirrored and points from the right.
    if (startPos.x < 0) {
        // With the default offset of 10, a start at x = -200 puts the finger at -190 and a start
        // at 200 puts it at 190, mirrored. A start at exactly 0 takes the mirrored branch. The end
        // is shifted the same way to keep the drag parallel to the given path.
        t->SetLocalScale({1, 1, 1});
        t->SetLocalPosition(startPos + o);
        end = end + o;
    } else {
        t->SetLocalScale(FilpScale);
        t->SetLocalPosition(startPos - o);
        end = end - o;
    }
    t->SetLocalRotation(rotate);
    f->gameObject()->SetActive(true);
    // Both the object and the component are switched on, because IsFingerShowing requires both.
    f->SetEnabled(true);
    mFingerSeq = engine::Tween::Sequence().SetLink(gameObject());
    if (isDrag) {
        FingerLoop(kFingerDrag);
        FingerColour(TransparentColor);
        const Vector3 from = t->localPosition();
        engine::Ref<GuideMask> me(this);
        // One round lasts 3.1 s: 0.8 waiting, 0.2 appearing, 1.5 moving, 0.2 vanishing and 0.4
        // pausing. The first callback puts the finger back at its start while it is transparent,
        // so the jump is not seen.
        mFingerSeq
            .AppendCallback([me, from] {
                if (me && me->mFinger) me->mFinger->transform()->SetLocalPosition(from);
            })
            .AppendInterval(0.8f)
            .Append(FingerFade(kWhite, 0.2f))
            .Append(engine::Tween::DOLocalMove(t, end, 1.5f))
            .Append(FingerFade(TransparentColor, 0.2f))
            .AppendInterval(0.4f)
            .SetLoops(-1);
    } else {
        FingerColour(TransparentColor);
        engine::Ref<GuideMask> me(this);
        // The finger appears after 0.8 s and starts tapping at 1.0 s. The sequence needs no loop
        // of its own because the animation repeats.
        mFingerSeq.AppendInterval(0.8f).Append(FingerFade(kWhite, 0.2f)).AppendCallback([me] {
            if (me) me->FingerLoop(kFingerTap);
        });
    }
}

// Drags from each point in turn to the same end, 1.9 s per point, so three points make a round of
// 5.7 s. Offset and mirroring are not applied, and scale and rotation stay as they were.
void GuideMask::ShowFinger(const std::vector<Vector2>& posList, Vector3 endPos) {
    mFingerSeq.Kill();
    mFingerSeq = nullptr;
    engine::SkeletonGraphic* f = mFinger.get();
    // An empty list has to stop here, as its first point is read below. The previous sequence is
    // already stopped by then.
    if (!f || posList.empty()) return;
    engine::Transform* t = f->transform();
    mFingerSeq = engine::Tween::Sequence().SetLink(gameObject());
    FingerLoop(kFingerDrag);
    t->SetLocalPosition({posList[0].x, posList[0].y, 0});
    f->gameObject()->SetActive(true);
    f->SetEnabled(true);
    engine::Ref<GuideMask> me(this);
    for (const Vector2 point : posList) {
        mFingerSeq.AppendInterval(0.5f)
            .AppendCallback([me, point] {
                if (me && me->mFinger) me->mFinger->transform()->SetLocalPosition({point.x, point.y, 0});
            })
            .Append(FingerFade(kWhite, 0.2f))
            .Append(engine::Tween::DOLocalMove(t, endPos, 1.0f))
            .Append(FingerFade(TransparentColor, 0.2f));
    }
    mFingerSeq.SetLoops(-1);
}

void GuideMask::HideFinger() {
    mFingerSeq.Kill();
    mFingerSeq = nullptr;
    if (engine::SkeletonGraphic* f = mFinger.get()) f->gameObject()->SetActive(false);
}

// Tells whether the finger is switched on, not whether it can be seen: it is also true while the
// finger waits transparent.
bool GuideMask::IsFingerShowing() const {
    const engine::SkeletonGraphic* f = mFinger.get();
    return f && f->gameObject()->activeSelf() && f->enabled();
}

// Actions add up over several calls until ClearBtnListener removes them. Without a button the
// action is dropped.
void GuideMask::AddClickListener(std::function<void()> action) {
    if (engine::Button* b = mBtn.get()) b->onClick().AddListener(std::move(action));
}

void GuideMask::ClearBtnListener() {
    if (engine::Button* b = mBtn.get()) b->onClick().RemoveAllListeners();
}

void GuideMask::OnDestroy() {
    targetSeq.Kill();
    mFingerSeq.Kill();
    _darkFade.Kill();
    _companionFade.Kill();
    engine::Behaviour::OnDestroy();
}

// The tweens and the stored hole corners are left out, being working state that the methods above
// produce again.
void GuideMask::VisitFields(engine::FieldVisitor& v) {
    engine::Graphic::VisitFields(v);
    v.Field("_target", _target);
    v.Field("mClickToContinue", mClickToContinue);
    v.Field("TargetColor", TargetColor);
    v.Field("OriginalColor", OriginalColor);
    v.Field("targetGraphic", targetGraphic);
    v.Field("mBtn", mBtn);
    v.Field("mFinger", mFinger);
    v.Field("CanClickUnCover", CanClickUnCover);
    v.Field("TipTextColor", TipTextColor);
    v.Field("TipOriginalTextColor", TipOriginalTextColor);
    v.Field("fingerOffset", fingerOffset);
    v.Field("FilpScale", FilpScale);
    v.Field("TransparentColor", TransparentColor);
}

}  // namespace tessavel
