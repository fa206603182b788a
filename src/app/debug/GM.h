#pragma once
// The floating developer button. It exists only in debug mode and stays invisible and untouchable
// until "UpdateDebugBtnVisiblae" arrives with KeepGameData.ShowDebugBtn set; a tap opens the
// developer panel. It follows a drag with the grab point kept under the finger, and at the drag's
// end jumps back onto the screen where it stuck out.
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

// Where a dropped button goes: screen position and size in pixels and canvas units, the canvas
// units per pixel (sx, sy), the screen size in pixels and the button's local position. An axis on
// which the button sticks out past an edge is brought back so that it touches that edge.
engine::Vector3 GmDropPosition(engine::Vector2 screenPosition, engine::Vector2 size,
                               engine::Vector2 scaleFactor, int screenWidth, int screenHeight,
                               engine::Vector3 localPosition);

class GM : public BaseMonoBehaviour,
           public engine::IBeginDragHandler,
           public engine::IDragHandler,
           public engine::IEndDragHandler {
public:
    static constexpr const char* kObjectName = "GM";

    engine::Ref<engine::Button> _gmBtn;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void OnUpdateDebugBtnVisiblae(const EventObject& payload);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SetVisible(bool visible);
    bool LocalPoint(const engine::PointerEventData& e, engine::Vector2& point) const;

    engine::Vector3 _offset;
};

// The button on `canvas` (scene "main"'s root canvas), made as its layout would place it.
GM* BuildGmButton(engine::Transform* canvas);

}  // namespace tessavel
