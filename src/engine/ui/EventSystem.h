#pragma once
// Turns this frame's touches into pointer events on the UI: enter/exit, down/up/click, move,
// initialize-potential-drag, begin-drag/drag/end-drag and drop; the mouse wheel scrolls what lies
// under the mouse (pointer id -1). The
// object under a pointer is the topmost graphic a raycast finds.
//
// One EventSystem is current (the last enabled); it runs in the EventSystem phase of the frame.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    // Pixels a pointer must travel from its press before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
    // Presses closer together than this (unscaled seconds) count up clickCount.
    float doubleClickTime() const { return doubleClickTime_; }

    // Every graphic under the record's position, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    static void RaycastAllAt(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Whether a pointer (a finger id, or -1 for the mouse; any when omitted) is over a UI graphic.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }
    bool alreadySelecting() const { return false; }

    // Ends the current drag on its object and begins it on `target` (its first drag handler up the
    // parents), for the rest of the gesture. A null target just ends the drag.
    static void HandOverDrag(PointerEventData& data, GameObject* target);

    // The pointer record of a finger (or -1 for the mouse), null when it is not down.
    PointerEventData* GetPointerData(int pointerId);

    // Runs one frame of input processing (the EventSystem phase calls it on the current system).
    void Process();

    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useThreshold);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessTouch(int id, Vector2 position, int phase);
    void ProcessHover();
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Raycast(PointerEventData& data);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    int dragThreshold_ = 10;
    float doubleClickTime_ = 0.3f;
};

}  // namespace engine
