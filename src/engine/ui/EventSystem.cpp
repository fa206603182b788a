/*
 * Keeps one PointerEventData per pointer id in pointers_ and drives it through the stages of a
 * gesture. Process raycasts for each touch, then sends it to press, to move and drag, or to
 * release, which also erases the record. Records whose touch is gone are released next, and the
 * wheel is handled last under id -1. Handlers run inside these steps and may destroy objects or
 * redirect the drag, so the record holds Refs and several steps read them again after a call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
// Enabled systems in the order they were enabled. The last one is current, so disabling it makes
// the previous one current again.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Climbs from a and returns the first object that b also lies under, or null when either is null
// or they share no ancestor. For two buttons in one panel this is the panel.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    auto& s = Systems();
    // Removed before the releases below, so handlers they call no longer find this system through
    // current().
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Pointers still held end where they are, so no object keeps a press or a drag; none of them
    // was lifted, so none clicks.
    for (auto& [id, data] : pointers_) {
        data.eligibleForClick = false;
        ProcessRelease(data);
    }
    pointers_.clear();
}

bool EventSystem::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    // Compares squares to avoid a square root, and reaching the threshold is enough: a move of (6,
    // 8) gives 100, which starts a drag at threshold 10.
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void EventSystem::RaycastAllAt(Vector2 sp, std::vector<RaycastResult>& results) {
    results.clear();
    UIRenderer::Instance().Raycast(sp, results);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    RaycastAllAt(data.position, results);
}

// The result points into the map. It stays valid while other pointers come and go, but not past
// the release of this one or the disabling of the system.
PointerEventData* EventSystem::GetPointerData(int id) {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Answers from the last enter/exit processing without a new raycast.
bool EventSystem::IsPointerOverGameObject(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pointerEnter.get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (auto& [id, data] : pointers_)
        if (data.pointerEnter) return true;
    return false;
}

void EventSystem::Raycast(PointerEventData& data) {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // A miss stores an empty result, so later steps see a null object rather than the previous
    // hit.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

// Moves the pointer from the object it was over to newEnter, sending exits before enters.
// Ancestors shared by both get neither: going from button A to button B in one panel exits A and
// enters B, while the panel stays hovered. A null newEnter exits everything.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Walks a copy, since a handler may change data.hovered. This branch also covers an
        // entered object that was destroyed: its Ref reads null, and the surviving hovered objects
        // still get their exit.
        auto hovered = data.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* h = it->get())
                ExecuteEvents::Execute(h, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter && newEnter) return;
    GameObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t && (!common || t != common->transform()); t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute(go, data, &IPointerExitHandler::OnPointerExit);
            // Also drops entries whose object no longer exists.
            std::erase_if(data.hovered, [go](const Ref<GameObject>& r) { return r.get() == go || !r; });
        }
    }
    data.pointerEnter = newEnter;
    std::vector<GameObject*> entering;
    for (Transform* t = newEnter->transform(); t && (!common || t != common->transform()); t = t->parent())
        entering.push_back(t->gameObject());
    for (GameObject* go : entering) {
        Ref<GameObject> alive(go);
        if (!alive) continue;
        ExecuteEvents::Execute(go, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(go);
    }
}

// Starts a gesture: resets the per-press state, enters the object, sends the down, then records
// who will get the up, the click and the drag.
void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* go = data.pointerCurrentRaycast.gameObject.get();
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.Reset();
    HandleEnterExit(data, go);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(go, data, &IPointerDownHandler::OnPointerDown);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    // An object that handles clicks but not downs still counts as the pressed one.
    if (!pressed) pressed = clickHandler;
    float now = Time::unscaledTime();
    if (pressed && pressed == data.lastPress.get() && now - data.clickTime < doubleClickTime_)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = go;
    data.pointerClick = clickHandler;
    // Searched separately from the press, so the two can differ: pressing a button inside a
    // draggable list gives the button the press and the list the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    // Sent at the press, before any movement. The handler can clear useDragThreshold here, because
    // it was set to true earlier in this method.
    if (GameObject* drag = data.pointerDrag.get())
        ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a gesture in a fixed order: up, click, drop, end-drag, then exits once the press and drag
// fields are cleared.
void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* go = data.pointerCurrentRaycast.gameObject.get();
    if (GameObject* press = data.pointerPress.get())
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    // A click needs the handler found at the press to be the one found under the release point, so
    // sliding off a button before lifting cancels it.
    if (GameObject* click = data.pointerClick.get(); click && click == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute(click, data, &IPointerClickHandler::OnPointerClick);
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy(go, data, &IDropHandler::OnDrop);
        // Read again, since a drop handler may have changed or destroyed the dragged object.
        if (GameObject* d = data.pointerDrag.get())
            ExecuteEvents::Execute(d, data, &IEndDragHandler::OnEndDrag);
    }
    data.lastPress = data.pointerPress;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    // The finger has left the screen, so nothing stays hovered.
    HandleEnterExit(data, nullptr);
}

void EventSystem::ProcessMove(PointerEventData& data) {
    // Done even when the pointer rests, because the UI can move beneath it.
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
    if (!data.IsPointerMoving()) return;
    auto hovered = data.hovered;
    for (auto& h : hovered)
        if (GameObject* go = h.get()) ExecuteEvents::Execute(go, data, &IPointerMoveHandler::OnPointerMove);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    // The distance is measured from the press position, not from the last event, so slow movement
    // adds up to a drag. The first OnDrag follows OnBeginDrag in the same call.
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, float(dragThreshold_), data.useDragThreshold)) {
        ExecuteEvents::Execute(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // When the drag belongs to another object, the pressed one gets its up now and loses its
    // click. An object that owns both keeps the press and can still be clicked at release.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        if (GameObject* press = data.pointerPress.get())
            ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again: a begin-drag handler may have handed the drag on.
    if (GameObject* drag = data.pointerDrag.get()) ExecuteEvents::Execute(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::HandOverDrag(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerDrag.get();
    GameObject* next = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    // Handing over to the handler that already owns the drag must not end and restart it.
    if (old == next) return;
    if (old && data.dragging) ExecuteEvents::Execute(old, data, &IEndDragHandler::OnEndDrag);
    data.pointerDrag = next;
    if (!next) {
        // With dragging cleared, the release sends neither drop nor end-drag for a drag that has
        // already ended here.
        data.dragging = false;
        return;
    }
    ExecuteEvents::Execute(next, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // Before the threshold is passed, the new handler only gets the potential drag; its begin
    // comes later from ProcessDrag.
    if (data.dragging) ExecuteEvents::Execute(next, data, &IBeginDragHandler::OnBeginDrag);
}

void EventSystem::ProcessTouch(int id, Vector2 position, int phase) {
    auto [it, created] = pointers_.try_emplace(id);
    PointerEventData& data = it->second;
    data.pointerId = id;
    data.button = InputButton::Left;
    data.scrollDelta = {};
    // A new record has no earlier position, so its first delta is zero instead of a jump from the
    // origin.
    data.delta = created ? Vector2() : position - data.position;
    data.position = position;
    Raycast(data);
    auto p = static_cast<TouchPhase>(phase);
    if (p == TouchPhase::Began) {
        ProcessPress(data);
        return;
    }
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
        // A cancelled touch still goes through the release, so handlers get their up and end-drag,
        // but it never clicks.
        if (p == TouchPhase::Canceled) data.eligibleForClick = false;
        ProcessRelease(data);
        pointers_.erase(id);
        return;
    }
    ProcessMove(data);
    ProcessDrag(data);
}

void EventSystem::ProcessHover() {
    auto [it, created] = pointers_.try_emplace(-1);
    PointerEventData& data = it->second;
    data.pointerId = -1;
    Vector2 pos = Input::mousePosition();
    data.delta = created ? Vector2() : pos - data.position;
    data.position = pos;
    data.scrollDelta = Input::mouseScrollDelta();
    // The mouse acts as touch 0 for everything else; hovering only scrolls.
    if (data.IsScrolling()) {
        Raycast(data);
        GameObject* go = data.pointerCurrentRaycast.gameObject.get();
        // Goes to the nearest scroll handler up the parents, so the wheel over a button in a
        // scrolling list reaches the list.
        ExecuteEvents::ExecuteHierarchy(go, data, &IScrollHandler::OnScroll);
    }
}

void EventSystem::Process() {
    // A handler may destroy this system. The Ref then reads null, and the checks below return
    // before any member is touched.
    Ref<EventSystem> self(this);
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        ProcessTouch(t.fingerId, t.position, static_cast<int>(t.phase));
        if (!self) return;
    }
    // Pointers whose touch vanished without an end (input reset) are released.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // The mouse record has no touch behind it and must survive this sweep, or its delta would
        // restart from zero each frame.
        bool seen = it->first == -1;
        for (int i = 0; i < Input::touchCount() && !seen; ++i)
            seen = Input::GetTouch(i).fingerId == it->first;
        if (seen) {
            ++it;
            continue;
        }
        it->second.eligibleForClick = false;
        ProcessRelease(it->second);
        if (!self) return;
        it = pointers_.erase(it);
    }
    ProcessHover();
}

}  // namespace engine
