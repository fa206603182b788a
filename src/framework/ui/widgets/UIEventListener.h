#pragma once
// Turns the pointer events of one UI element into plain callbacks: click (with a cool-down and
// suppression after a drag or a long press), down, up, a repeating long press, enter, exit and the
// drag phases. Attach with UIEventListener::Get and assign the callbacks needed.
#include <any>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventData.h"
#include "framework/GlobalEventDispatcher.h"

namespace tessavel {

class UIEventListener : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerMoveHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    VoidDelegate onClick, onDown, onUp, onLongPress, onBeginDrag, onDrag, onEndDrag, onEnter, onExit;

    // Set-up (the template's fields).
    bool IsAlphaHit = false;
    bool breakClickAfterLongPress = false;
    float clickCd = 0.0f;  // unscaled seconds between two clicks
    bool breakClickWhileDrag = false;

    static UIEventListener* Get(engine::GameObject* go);
    // Whether any UI element lies under the current pointer position.
    static bool IsUIEvent();

    engine::PointerEventData* CurrentPointerData() {
        return m_currentPointerData ? &*m_currentPointerData : nullptr;
    }
    // The first long-press call then comes longTime + 0.1 s after the down.
    void ChangeLogPressTime(float longTime) { longPressStart = longTime; }
    bool IsPointerDown() const { return m_IsPointerDown; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LongPress();
    void Call(const VoidDelegate& fn, engine::PointerEventData& e);

    std::optional<engine::PointerEventData> m_currentPointerData;
    float last_onclick = 0.0f;
    engine::RoutineHandle last_press_co;
    bool hasPressRoutine = false;
    float longPressWait = 0.1f;  // scaled seconds between long-press calls
    float longPressStart = 0.3f;
    bool isLongPress = false;
    bool isLongPressBreak = false;
    bool m_IsPointerDown = false;
    bool m_IsPointerMovedAfterDown = false;
};

// A static relay of two global click callbacks and of events keyed by integer codes.
class GlobalEventListener {
public:
    using OnGlobalListener = std::function<void(engine::GameObject*)>;
    using Handler = GlobalEventDispatcher<std::any>::Action;

    static void SetOnClickEveEventLister(OnGlobalListener clickEvent);
    static void SetOnClickEndEventLister(OnGlobalListener clickEvent);
    static void DispatchEveClickEventLister(engine::GameObject* go);
    static void DispatchEndClickEventLister(engine::GameObject* go);
    static void AddListenter(int eventCode, const Handler& callback);
    static void RemoveListener(int eventCode, const Handler& callback);
    // An error raised while dispatching is logged; the caller goes on.
    static void DispatchEvent(int eventCode, const std::any& obj);
    static void ResetForTests();
};

}  // namespace tessavel
