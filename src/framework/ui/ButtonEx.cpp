/*
 * Both classes store the scale found in Awake and multiply from that on a press, so repeated
 * presses do not compound, and a release writes it back.
 */
#include "framework/ui/ButtonEx.h"

#include "engine/core/GameObject.h"

namespace tessavel {

void ButtonEx::Awake() {
    Button::Awake();
    rootTransform = transform();
    originalScale = transform()->localScale();
    // When this is set, the button's own scaling stays off in both handlers, which leaves the
    // scale to the animation.
    btnAnimation = dynamic_cast<engine::Component*>(GetComponent<engine::IAnimationTriggerTarget>());
}

void ButtonEx::OnPointerDown(engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    if (!btnAnimation && IsInteractable() && transition() != Transition::None)
        if (engine::Transform* t = rootTransform.get()) t->SetLocalScale(originalScale * kPressScale);
    if (clickAni) clickAni->OnPointerDown(e);
}

void ButtonEx::OnPointerUp(engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    // Interactable and transition are not asked again, so a button disabled during the press still
    // returns to full size.
    if (!btnAnimation)
        if (engine::Transform* t = rootTransform.get()) t->SetLocalScale(originalScale);
    if (clickAni) clickAni->OnPointerUp(e);
}

void ButtonEx2::Awake() {
    Button::Awake();
    _originalScale = transform()->localScale();
}

void ButtonEx2::OnPointerDown(engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    if (IsInteractable() && transition() == Transition::None)
        transform()->SetLocalScale(_originalScale * kPressScale);
}

void ButtonEx2::OnPointerUp(engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    transform()->SetLocalScale(_originalScale);
}

}  // namespace tessavel
