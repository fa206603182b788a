/*
 * Turns the overlay's own enabling and disabling into mask events for the rest of the screen, and
 * shows or hides its tip on request. It listens only while enabled, so registering and
 * unregistering must stay paired.
 */
#include "level/screen/AreaSelect.h"

#include "engine/core/GameObject.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {

namespace {

// Sent on the next frame whatever becomes of the overlay by then.
void MaskNextFrame(bool show) {
    // Captures the flag alone, never the overlay, which may be gone by then.
    DelayTaskManager::Instance().DoNextFrame(
        [show] { EventManager::Instance().FireValueEvent(EventName::ShowTouchMask, show); });
}

}  // namespace

void AreaSelect::Awake() {
    // Without this child, tip events do nothing.
    if (engine::Transform* tip = transform()->Find("FirstTip")) _firstTip = tip->gameObject();
}

void AreaSelect::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::UpdateFirstTipShow, this, &AreaSelect::OnUpdateFirstTipShow);
    MaskNextFrame(true);
}

void AreaSelect::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateFirstTipShow, this, &AreaSelect::OnUpdateFirstTipShow);
    MaskNextFrame(false);
}

void AreaSelect::OnUpdateFirstTipShow(const bool& show) {
    if (_firstTip) _firstTip->SetActive(show);
}

}  // namespace tessavel
