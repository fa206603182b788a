/*
 * Runs each press as a cycle: OnPointerDown changes the view and schedules OnLongPress by name,
 * and PointerUp undoes both. Awake must run first, since it records the rest scale and padding
 * that PointerUp writes back. ButtonClickEvent has no view state to restore, so its long press
 * leaves the touch-up callback to the real release.
 */
#include "framework/ui/ButtonClick.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {

namespace {
constexpr const char* kLongPress = "LongPress";

float RectWidth(engine::Transform* t) {
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    return rt ? rt->rect().width : 0.0f;
}
}  // namespace

void ButtonClick::Awake() {
    _btn = GetComponent<engine::Button>();
    if (!mScaleTarget) mScaleTarget = transform();
    _srcScale = mScaleTarget->localScale();
    if (_btn && _btn->targetGraphic()) _raycastPadding = _btn->targetGraphic()->raycastPadding();
}

void ButtonClick::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("mScaleTarget", mScaleTarget);
    v.Field("mSendFit", mSendFit);
    v.Field("_longPressTime", _longPressTime);
}

void ButtonClick::OnPointerDown(engine::PointerEventData&) {
    // Comes before the interactable check, so a call left from an earlier press cannot fire on a
    // button disabled since.
    CancelInvoke(kLongPress);
    if (!_btn || !_btn->IsInteractable()) return;
    // Scales from the rest scale, not the current one, so two downs without an up give 0.9 and not
    // 0.81.
    if (engine::Transform* target = mScaleTarget.get()) target->SetLocalScale(_srcScale * kPressScale);
    if (engine::Graphic* g = _btn->targetGraphic()) {
        // Negative padding grows the hit area: a 200 by 80 graphic gains 20 at the left and right,
        // 8 above and below.
        engine::Rect r = g->rectTransform()->rect();
        float dx = -0.1f * r.width, dy = -0.1f * r.height;
        g->SetRaycastPadding(_raycastPadding + engine::Vector4(dx, dy, dx, dy));
    }
    // A target 200 wide sends 10, half of the 20 it loses at scale 0.9; PointerUp sends 0.
    if (mSendFit)
        EventManager::Instance().FireValueEvent(
            EventName::UpdateClickFit, ClickFitData{gameObject(), 0.05f * RectWidth(mScaleTarget.get())});
    Invoke(kLongPress, &ButtonClick::OnLongPress, _longPressTime);
}

void ButtonClick::OnPointerUp(engine::PointerEventData&) {
    PointerUp();
}

void ButtonClick::PointerUp() {
    if (engine::Transform* target = mScaleTarget.get()) target->SetLocalScale(_srcScale);
    if (_btn)
        if (engine::Graphic* g = _btn->targetGraphic()) g->SetRaycastPadding(_raycastPadding);
    if (mSendFit)
        EventManager::Instance().FireValueEvent(EventName::UpdateClickFit, ClickFitData{gameObject(), 0.0f});
    CancelInvoke(kLongPress);
}

void ButtonClick::OnLongPress() {
    if (!_longPressAction) return;
    PointerUp();
    // The copy keeps the running function alive if the action itself calls SetLongPressAction.
    auto action = _longPressAction;
    action();
}

void ButtonClick::SetLongPressAction(std::function<void()> action, float time) {
    _longPressAction = std::move(action);
    _longPressTime = time;
}

void ButtonClick::UpdateSrcScale() {
    if (engine::Transform* target = mScaleTarget.get()) _srcScale = target->localScale();
}

void ButtonClickEvent::Awake() {
    _btn = GetComponent<engine::Button>();
}

void ButtonClickEvent::OnPointerDown(engine::PointerEventData&) {
    CancelInvoke(kLongPress);
    if (!_btn || !_btn->IsInteractable()) return;
    // Runs before the Invoke, so a long-press time set by this callback already counts for this
    // press.
    if (_touchDownAction) _touchDownAction();
    Invoke(kLongPress, &ButtonClickEvent::OnLongPress, _longPressTime);
}

void ButtonClickEvent::OnPointerUp(engine::PointerEventData&) {
    PointerUp();
}

void ButtonClickEvent::PointerUp() {
    CancelInvoke(kLongPress);
    if (_touchUpAction) _touchUpAction();
}

void ButtonClickEvent::OnLongPress() {
    if (!_longPressAction) return;
    CancelInvoke(kLongPress);
    auto action = _longPressAction;
    action();
}

void ButtonClickEvent::SetLongPressAction(std::function<void()> action, float time) {
    _longPressAction = std::move(action);
    _longPressTime = time;
}

}  // namespace tessavel
