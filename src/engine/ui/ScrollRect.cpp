/*
 * Scrolls by comparing two boxes held in the view's local space, viewBounds_ and contentBounds_.
 * Drag and wheel handlers place the content directly; LateUpdate then adds the elastic pull-back
 * and inertia, samples the velocity during a drag and reports changes. CalculateOffset reads the
 * cached boxes, so UpdateBounds has to run first whenever the content or view may have moved.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Resistance grows with the pull: the result keeps the sign of over and stays below viewSize. With
// over 100 and viewSize 100 it is (1 - 1 / 1.55) * 100, about 35.5. An empty view returns 0 before
// the division.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!c) {
        // Equal boxes make every offset zero and leave nothing hidden.
        contentBounds_ = viewBounds_;
        return;
    }
    // All four corners go through the matrix, so scaled or rotated content still gets an upright
    // box in view space.
    Matrix4x4 toView = view->worldToLocalMatrix() * c->localToWorldMatrix();
    Vector2 mn(1e30f, 1e30f), mx(-1e30f, -1e30f);
    for (const Vector3& corner : c->GetLocalCorners()) {
        Vector3 p = toView.MultiplyPoint3x4(corner);
        mn = Vector2::Min(mn, Vector2(p.x, p.y));
        mx = Vector2::Max(mx, Vector2(p.x, p.y));
    }
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f, pivot = c->pivot();
    Vector2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Content 40 wide at 0..40 in a view 0..100 with pivot 0: excess is 60, the centre
            // moves from 20 to 50 and the box becomes 0..100. It counts as in place, so nothing
            // pulls it.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that brings the content, once moved by delta, back over the view; an axis
// that is switched off gets zero. With view 0..100 and content 0..300, delta 20 opens a gap of 20
// at the left and gives -20. UpdateBounds makes the content box at least as large as the view, so
// gaps on both sides of an axis don't occur together.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal_) {
        if (mn.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - mn.x;
        else if (mx.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - mx.x;
    }
    if (vertical_) {
        if (mx.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - mx.y;
        else if (mn.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) {
        c->SetAnchoredPosition(p);
        // The cached content box is stale after the move, and LateUpdate compares it further on.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // A press stops content that is still coasting, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // Zeroed first because the conversion can fail, and its result isn't checked here.
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             pointerStartLocal_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not from the previous event, so the resistance applied
    // below doesn't build up from event to event.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This alone stops the content at the edge, which is all Clamped needs. Elastic then gives
    // part of the overshoot back: with offset -50 in a view of 100, RubberDelta is about -21.6, so
    // the content ends 21.6 past the edge instead of 50.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // velocity_ is kept, so LateUpdate can carry the movement on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above
    if (vertical_ && !horizontal_) {
        // With a single free axis the stronger wheel component drives it, so a sideways wheel can
        // scroll a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; LateUpdate pulls it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // While dragging, the pointer alone decides the position, so pull-back and inertia wait for
    // the release.
    if (dt > 0 && !dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // Wheel input this frame triples the smoothing time, from 0.1 to 0.3 by default,
                // so the pull-back fights the wheel less.
                float smooth = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                position[axis] =
                    Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, dt);
                // Speeds below one unit per second are cut to zero so that the movement ends.
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // The power makes the decay independent of frame rate: two steps of half a second
                // leave the same 0.135 as one full second.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // Inertia may have carried the new position past an edge, so the offset is taken again
            // for the whole step.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Must come before UpdatePrevData, which overwrites prevPosition_. The blend smooths
        // uneven pointer input: at dt 0.02 the new sample weighs 0.2.
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        // The first pass after enabling only records a baseline. Storing the state before the
        // callback means that a listener moving the content is noticed in the next frame.
        bool notify = hasPrev_;
        UpdatePrevData();
        if (notify) onValueChanged_.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    if (hidden <= 0.0001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // View 0..100 and content -50..250 hide 200 units, which gives 50 / 200 = 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 0.0001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    // Pending layout could still change the content's size, and with it the hidden length.
    LayoutRebuilder::RebuildPending();
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // Where the content's lower edge on this axis has to lie in view space. For value 0.25, 200
    // hidden and a view starting at 0 that is -50; content starting at 0 then shifts by -50.
    float minPosition = viewBounds_.min[axis] - value * hidden;
    Vector3 local = c->localPosition();
    float target = (axis == 0 ? local.x : local.y) + minPosition - contentBounds_.min[axis];
    float& cur = axis == 0 ? local.x : local.y;
    // Differences up to 0.01 are ignored and leave the velocity running; a real jump stops it.
    if (std::fabs(cur - target) > 0.01f) {
        cur = target;
        c->SetLocalPosition(local);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnEnable() {
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not resume on enabling, nor may old speed.
    dragging_ = false;
    velocity_ = {};
}

// Only settings are visited; velocity, drag state and cached boxes are left out.
void ScrollRect::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("content", content_);
    v.Field("viewport", viewport_);
    v.Field("horizontal", horizontal_);
    v.Field("vertical", vertical_);
    v.Field("movementType", movementType_);
    v.Field("elasticity", elasticity_);
    v.Field("inertia", inertia_);
    v.Field("decelerationRate", decelerationRate_);
    v.Field("scrollSensitivity", scrollSensitivity_);
}

}  // namespace engine
