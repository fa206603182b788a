/*
 * Pointer events reach the handlers here, which keep a copy of the event data and call whichever
 * callback is assigned; callbacks are optional, so an empty one is skipped. Down, move, long press
 * and up leave flags behind, and the click handler reads them to decide whether a click still
 * counts. The repeating long press is a coroutine that lives from down to up. The second half is a
 * process-wide relay: two single click callbacks plus events passed on to a dispatcher by integer
 * code.
 */
#include "framework/ui/widgets/UIEventListener.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/LogUtility.h"

namespace tessavel {

// Reuses a listener already on the object, so separate callers share one set of callbacks, and
// assigning a callback replaces the earlier one.
UIEventListener* UIEventListener::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

bool UIEventListener::IsUIEvent() {
    // Static so its storage is reused from call to call; it is emptied before the raycast and
    // again after, so no hit outlives the call.
    static std::vector<engine::RaycastResult> list;
    list.clear();
    engine::EventSystem::RaycastAllAt(engine::Input::mousePosition(), list);
    bool any = !list.empty();
    list.clear();
    return any;
}

void UIEventListener::Start() {
    if (!IsAlphaHit) return;
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        image->SetAlphaHitTestMinimumThreshold(0.1f);
}

void UIEventListener::Call(const VoidDelegate& fn, engine::PointerEventData& e) {
    // Stored before the callback runs, so the callback can read this event through
    // CurrentPointerData().
    m_currentPointerData = e;
    if (fn) fn(gameObject());
}

void UIEventListener::OnPointerDown(engine::PointerEventData& e) {
    m_currentPointerData = e;
    m_IsPointerDown = true;
    m_IsPointerMovedAfterDown = false;
    isLongPress = false;
    isLongPressBreak = false;
    if (onDown) onDown(gameObject());
    // Tested after onDown has run, so onDown may still assign a long-press callback for this same
    // press.
    if (onLongPress) {
        // A second down without an up between them would otherwise leave two loops running.
        if (hasPressRoutine) StopCoroutine(last_press_co);
        last_press_co = StartCoroutine(LongPress());
        hasPressRoutine = true;
    }
}

engine::Routine UIEventListener::LongPress() {
    // With the defaults the first call comes after 0.3 + 0.1 = 0.4 s, then one about every 0.1 s.
    // A press of 0.35 s ends before isLongPress is set, so it can still count as a click.
    co_await engine::Wait::Seconds(longPressStart);
    co_await engine::Wait::Seconds(longPressWait);
    for (;;) {
        isLongPress = true;
        if (!hasPressRoutine || !onLongPress) co_return;
        onLongPress(gameObject());
        // OnPointerUp clears isLongPress but not this flag, so a click delivered after the up is
        // still refused; the next down resets it.
        if (breakClickAfterLongPress) isLongPressBreak = true;
        co_await engine::Wait::Seconds(longPressWait);
    }
}

void UIEventListener::OnPointerUp(engine::PointerEventData& e) {
    m_currentPointerData = e;
    m_IsPointerDown = false;
    if (hasPressRoutine) {
        isLongPress = false;
        StopCoroutine(last_press_co);
        last_press_co = {};
        hasPressRoutine = false;
    }
    if (onUp) onUp(gameObject());
}

void UIEventListener::OnPointerClick(engine::PointerEventData& e) {
    if (isLongPress || isLongPressBreak || e.dragging) return;
    // One move event while pressed is enough, whatever its distance, and the mark lasts until the
    // next down.
    if (breakClickWhileDrag && m_IsPointerMovedAfterDown) return;
    if (!onClick) return;
    float now = engine::Time::unscaledTime();
    // With clickCd 0.5 and a click accepted at 10.0, one at 10.4 is dropped without restarting the
    // wait, and one at 10.5 passes.
    if (now - last_onclick < clickCd) return;
    last_onclick = now;
    m_currentPointerData = e;
    onClick(gameObject());
}

void UIEventListener::OnPointerMove(engine::PointerEventData&) {
    if (m_IsPointerDown && !m_IsPointerMovedAfterDown) m_IsPointerMovedAfterDown = true;
}

void UIEventListener::OnPointerEnter(engine::PointerEventData& e) {
    Call(onEnter, e);
}
void UIEventListener::OnPointerExit(engine::PointerEventData& e) {
    Call(onExit, e);
}
void UIEventListener::OnBeginDrag(engine::PointerEventData& e) {
    Call(onBeginDrag, e);
}
void UIEventListener::OnDrag(engine::PointerEventData& e) {
    Call(onDrag, e);
}
void UIEventListener::OnEndDrag(engine::PointerEventData& e) {
    Call(onEndDrag, e);
}

void UIEventListener::OnDestroy() {
    // Frees whatever these callbacks captured. An empty onLongPress also makes LongPress end at
    // its next check.
    onClick = nullptr;
    onDown = nullptr;
    onUp = nullptr;
    onLongPress = nullptr;
}

namespace {
struct GlobalListeners {
    GlobalEventListener::OnGlobalListener eve;
    GlobalEventListener::OnGlobalListener end;
};
GlobalListeners& Globals() {
    // Built on first use, so registering from another file's static initialiser works.
    static GlobalListeners g;
    return g;
}
using Dispatcher = GlobalEventDispatcher<std::any>;
}  // namespace

void GlobalEventListener::SetOnClickEveEventLister(OnGlobalListener clickEvent) {
    Globals().eve = std::move(clickEvent);
}
void GlobalEventListener::SetOnClickEndEventLister(OnGlobalListener clickEvent) {
    Globals().end = std::move(clickEvent);
}
void GlobalEventListener::DispatchEveClickEventLister(engine::GameObject* go) {
    if (Globals().eve) Globals().eve(go);
}
void GlobalEventListener::DispatchEndClickEventLister(engine::GameObject* go) {
    if (Globals().end) Globals().end(go);
}
void GlobalEventListener::AddListenter(int eventCode, const Handler& callback) {
    Dispatcher::AddListener(eventCode, callback);
}
void GlobalEventListener::RemoveListener(int eventCode, const Handler& callback) {
    Dispatcher::RemoveListener(eventCode, callback);
}

void GlobalEventListener::DispatchEvent(int eventCode, const std::any& obj) {
    try {
        Dispatcher::DispatchEvent(eventCode, obj);
    } catch (const std::exception& e) {
        LogUtility::LogError("Global event " + std::to_string(eventCode) + " failed: " + e.what());
    } catch (...) {
        LogUtility::LogError("Global event " + std::to_string(eventCode) + " failed: unknown error");
    }
}

void GlobalEventListener::ResetForTests() {
    // This state is shared by the whole process, so callbacks set in one test would otherwise
    // still fire in the next.
    Globals() = {};
    Dispatcher::ClearEvent();
}

}  // namespace tessavel
